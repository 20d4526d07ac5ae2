#pragma once
// Session files: the products and settings that `generate` and `insert --session` turn into HTML.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/environment.h"
#include "catalogue/product_keys.h"
#include "catalogue/session_reader.h"
#include "model/wizard_model.h"

namespace vendix::catalogue {

/// Command-line flags that override the session file (which overrides the settings store).
struct SessionOverrides {
  std::optional<std::string> clientCode;
  std::optional<std::string> cgiDir;
  std::optional<bool> includeFormat;
  std::optional<bool> multiItem;
  std::optional<std::string> templateFile;  // also turns the template on
  std::optional<std::string> target;
  bool hideQty = false;
  bool qtyDrop = false;
  /// Fields and option fillers the multi-item form writes for every product, filled or not
  /// (those of the block being replaced, so that it keeps them).
  PresenceFlags presence;
  int maxOptions = 0;
};

class JsonWriter;

/// Writes a product the way a session file holds it: kProductFieldKeys in their order, then
/// "discount" and "options".
void WriteSessionProduct(JsonWriter& json, const WizardFields& fields, std::string_view discount,
                         const OptionList& options);

struct GenerateResult {
  int status = kExitOk;
  /// Exactly what the wizard's HTML code box holds after step 3.
  std::string html;
  /// The box holds a required-field message (some product lacks name, quantity or price).
  bool requiredFieldsBlank = false;
};

/// A session file read, its products replayed into the wizard's model and checked.
struct LoadedSession {
  int status = kExitOk;  ///< kExitUsage when it could not be read or some product fails a check
  std::string file;
  SessionInput session;
  WizardModel model;
};

/// The first half of `GenerateSessionFile`: reading, parsing and checking. Problems go to `err`.
LoadedSession LoadSessionFile(const std::string& file, const SessionOverrides& overrides, std::ostream& err,
                              const Environment& env);
/// The second half: the settings resolved and the HTML generated from a loaded session.
GenerateResult GenerateLoadedSession(LoadedSession& loaded, const SessionOverrides& overrides, std::ostream& err,
                                     const Environment& env);

/// Reads the session file (`-` for standard input), checks it as the wizard's editors would and
/// generates. Bad input is reported on `err` with status 2 and no HTML.
GenerateResult GenerateSessionFile(const std::string& file, const SessionOverrides& overrides, std::ostream& err,
                                   const Environment& env);

}  // namespace vendix::catalogue
