#pragma once
// What the session and catalogue work may reach besides its arguments, and the statuses it ends
// with (vendix-form exits with them; the editor's panel reads them).
#include <filesystem>
#include <iosfwd>

#include "model/platform.h"

namespace vendix::catalogue {

/// Statuses: success, a failure of the run, bad input or usage.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

/// The locale's money and numbers, the settings store and the input a session may come from.
struct Environment {
  const MoneyFormat& money;
  const NumberTest& numbers;
  /// The per-user settings file (Vendix/Vendix.ini under the XDG config folder).
  std::filesystem::path settingsFile;
  std::istream& in;
};

}  // namespace vendix::catalogue
