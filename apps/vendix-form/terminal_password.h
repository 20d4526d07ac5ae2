#pragma once
// A password typed at the terminal, never echoed, never on the command line.
#include <optional>
#include <string>

namespace vendix::cli {

/// Writes `prompt` to the controlling terminal and reads one line from it with the echo off;
/// nullopt when the program has no terminal (a script, a pipe).
std::optional<std::string> AskPasswordOnTerminal(const std::string& prompt);

}  // namespace vendix::cli
