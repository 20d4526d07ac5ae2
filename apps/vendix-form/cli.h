#pragma once
// The `vendix-form` command line: every command writes to injected streams so tests capture it.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "model/platform.h"

namespace vendix::cli {

/// Exit statuses: success, a failure of the run, bad input or usage.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

/// What a command may reach outside its arguments.
struct Environment {
  const MoneyFormat& money;
  const NumberTest& numbers;
  /// The per-user settings file (Vendix/Vendix.ini under the XDG config folder).
  std::filesystem::path settingsFile;
  std::istream& in;
};

/// Runs `vendix-form` with its arguments (without the program name).
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Environment& env);

}  // namespace vendix::cli
