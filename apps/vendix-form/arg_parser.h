#pragma once
// A small option parser for the subcommands: "--name value", "--name=value", flags, positionals.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vendix::cli {

class ArgParser {
 public:
  /// Declares an option that takes a value (`--cgi-dir D`).
  ArgParser& Value(const std::string& name);
  /// Declares a flag (`--hide-qty`).
  ArgParser& Flag(const std::string& name);

  /// Parses; on failure returns false and `error()` says why. "-" alone is a positional.
  bool Parse(const std::vector<std::string>& args);
  const std::string& error() const { return error_; }

  bool Has(const std::string& name) const;
  std::optional<std::string> Get(const std::string& name) const;
  const std::vector<std::string>& positionals() const { return positionals_; }

 private:
  std::set<std::string> valueNames_;
  std::set<std::string> flagNames_;
  std::map<std::string, std::string> values_;
  std::set<std::string> flags_;
  std::vector<std::string> positionals_;
  std::string error_;
};

}  // namespace vendix::cli
