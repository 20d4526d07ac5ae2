#pragma once
// Session files: the products and settings that `generate` and `insert --session` turn into HTML.
#include <iosfwd>
#include <optional>
#include <string>

#include "cli.h"

namespace vendix::cli {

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
};

struct GenerateResult {
  int status = kExitOk;
  /// Exactly what the wizard's HTML code box holds after step 3.
  std::string html;
  /// The box holds a required-field message (some product lacks name, quantity or price).
  bool requiredFieldsBlank = false;
};

/// Reads the session file (`-` for standard input), checks it as the wizard's editors would and
/// generates. Bad input is reported on `err` with status 2 and no HTML.
GenerateResult GenerateSessionFile(const std::string& file, const SessionOverrides& overrides, std::ostream& err,
                                   const Environment& env);

}  // namespace vendix::cli
