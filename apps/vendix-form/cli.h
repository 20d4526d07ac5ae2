#pragma once
// The `vendix-form` command line: every command writes to injected streams so tests capture it.
#include <iosfwd>
#include <string>
#include <vector>

#include "catalogue/environment.h"

namespace vendix::cli {

// The commands run in the catalogue library's environment and end with its statuses.
using catalogue::Environment;
using catalogue::kExitFailure;
using catalogue::kExitOk;
using catalogue::kExitUsage;

/// Runs `vendix-form` with its arguments (without the program name).
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Environment& env);

}  // namespace vendix::cli
