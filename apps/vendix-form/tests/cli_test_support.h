/*
 * CliFixture gives each instance its own temporary folder, which holds the settings file and any
 * file a test writes, and removes it on destruction. Run builds an Environment from the fixture's
 * money format, number test, settings path and a stdin string. It then calls cli::Run and returns
 * the exit status together with both captured streams. Replaced and ParsedJson help tests reshape
 * inputs or inspect JSON output.
 */
#pragma once
// Runs `vendix-form` in-process with captured streams and a private settings file.
#include <unistd.h>

#include <simdjson.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/vendix-form/cli.h"

namespace vendix::cli::testing {

struct CliResult {
  int status = 0;
  std::string out;
  std::string err;
};

/// `text` with every `from` replaced by `to`.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The next search starts just past the inserted `to`, so a replacement that itself contains
  // `from` is never matched again: replacing "a" with "aa" in "ab" gives "aab" and stops.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

/// A command's JSON output, parsed; an invalid text throws. `root` lives as long as this.
struct ParsedJson {
  // root is built from parser in the initialiser list; this works because parser is declared first
  // and so is constructed first, and root points into memory parser owns.
  explicit ParsedJson(const std::string& text) : root(parser.parse(text)) {}
  simdjson::dom::parser parser;
  simdjson::dom::element root;
};

class CliFixture {
 public:
  // The name joins the process id with a counter shared by all fixtures, so two fixtures in one
  // test and tests running in parallel processes never share a folder.
  CliFixture() : dir_(std::filesystem::temp_directory_path() / ("vendix-cli-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
    std::filesystem::create_directories(dir_);
  }
  // Deletes the settings file and everything Write produced, so no test sees another's files.
  ~CliFixture() { std::filesystem::remove_all(dir_); }

  const std::filesystem::path& dir() const { return dir_; }
  // Nothing here creates this file or its folders; tests check whether it exists to tell whether a
  // command wrote settings.
  std::filesystem::path settingsFile() const { return dir_ / "config" / "Vendix" / "Vendix.ini"; }

  // Written in binary mode so CR LF and other bytes reach the command exactly as given; returns
  // the full path for use as an argument.
  std::filesystem::path Write(const std::string& name, const std::string& content) const {
    const auto path = dir_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  // Fresh streams are built on every call, so a result holds only this command's output; stdin is
  // empty unless a text is given.
  CliResult Run(std::vector<std::string> args, const std::string& stdinText = "") const {
    std::istringstream in(stdinText);
    std::ostringstream out, err;
    const Environment env{money_, numbers_, settingsFile(), in};
    CliResult result;
    result.status = cli::Run(args, out, err, env);
    result.out = out.str();
    result.err = err.str();
    return result;
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path dir_;
  UsMoneyFormat money_;
  PlainNumberTest numbers_;
};

}  // namespace vendix::cli::testing
