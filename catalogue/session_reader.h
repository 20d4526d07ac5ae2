#pragma once
// Reading a session file's JSON straight into products, without building a document first.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/option_type.h"
#include "model/wizard_model.h"

namespace vendix::catalogue {

/// A product as the wizard's fields hold it; their initial contents are the defaults.
struct ProductInput {
  WizardFields fields;
  std::string discount;
  OptionList options;
};

/// What a session file holds.
struct SessionInput {
  std::optional<std::string> clientCode, cgiDir, templateFile;
  std::optional<bool> multiItem, includeFormat, useTemplate, showPriceChanges;
  std::string target;
  bool hideQty = false;
  bool qtyDrop = false;
  std::size_t productCount = 0;
};

/// The session or why it was refused: invalid JSON or UTF-8 (with line and column), a key given
/// twice in one object, a value of the wrong kind. Unknown keys are reported on `err` and skipped.
struct SessionRead {
  std::optional<SessionInput> session;
  std::string error;
};

/// The saved option set of a name (ignoring case), or nullopt when there is none.
using OptionSetLookup = std::function<std::optional<OptionTypeClass>(std::string_view name)>;

/// Spare capacity a session text's string should have past its end: `ReadSessionBuffer` then
/// reads it where it is.
inline constexpr std::size_t kSessionTextRoom = 64;

/// Each product goes to `onProduct` as soon as it is read, in file order. The text is copied
/// once, to give the parser its room; `ReadSessionBuffer` reads a large session in place. An
/// option given as `{"set": NAME}` is the set `sets` finds; an unknown one refuses the session.
SessionRead ReadSessionText(std::string_view text, std::ostream& err,
                            const std::function<void(ProductInput&)>& onProduct, const OptionSetLookup& sets = {});

/// As ReadSessionText; `text` keeps its content, its capacity grows to kSessionTextRoom past its
/// end when it has less.
SessionRead ReadSessionBuffer(std::string& text, std::ostream& err,
                              const std::function<void(ProductInput&)>& onProduct, const OptionSetLookup& sets = {});

}  // namespace vendix::catalogue
