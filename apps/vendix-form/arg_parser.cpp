/*
 * ArgParser keeps the declared value and flag names in sets. Parse walks the arguments once and
 * sorts each into positionals, values or flags, so Value and Flag must be called before Parse.
 */
#include "arg_parser.h"

namespace vendix::cli {

ArgParser& ArgParser::Value(const std::string& name) {
  valueNames_.insert(name);
  return *this;
}

ArgParser& ArgParser::Flag(const std::string& name) {
  flagNames_.insert(name);
  return *this;
}

bool ArgParser::Parse(const std::vector<std::string>& args) {
  bool onlyPositionals = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-", any word not starting with '-', and everything after "--" are positionals.
    if (onlyPositionals || arg.size() < 2 || arg[0] != '-' ) {
      positionals_.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyPositionals = true;
      continue;
    }
    std::string name = arg;
    std::optional<std::string> inlineValue;
    // Only a long option is split at '='. "-o=x" stays one name and is unknown.
    if (const auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    if (valueNames_.count(name)) {
      if (inlineValue) {
        // A repeated value option keeps its last value.
        values_[name] = *inlineValue;
      } else if (i + 1 < args.size()) {
        // Without an inline value the next argument is taken whatever it is, even one that starts
        // with '-'.
        values_[name] = args[++i];
      } else {
        error_ = "option " + name + " needs a value";
        return false;
      }
    } else if (flagNames_.count(name) && !inlineValue) {
      flags_.insert(name);
    } else {
      error_ = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

// A given value option also counts as present.
bool ArgParser::Has(const std::string& name) const { return flags_.count(name) || values_.count(name); }

std::optional<std::string> ArgParser::Get(const std::string& name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace vendix::cli
