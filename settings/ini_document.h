#pragma once
// The settings file format: INI-like text in which every line that is not changed keeps its
// exact bytes.
//
//   ; comment   # comment   and blank lines
//   [HTMLFormWizard\CGIDirs]   a section; names compare ignoring ASCII case
//   Key=Value                  blanks around the key and the value are ignored
//
// Keys and values are escaped so that any byte survives: \\ backslash, \n line feed,
// \r carriage return, \t tab, \xHH any byte (two hex digits). The writer escapes control bytes,
// bytes that are not part of valid UTF-8, a blank at either end, and in keys "=" and a leading
// ";", "#" or "[". Everything else is written as it is, so the file stays readable UTF-8.
//
// Any other line is damage: a line that is not a section, a key or a comment, invalid UTF-8,
// raw control bytes or a bad escape in a key line, a key before the first section, a line
// longer than kMaxLineBytes. It is kept as it is, ignored, and listed in problems().
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vendix {

/// One key of a section with its value.
struct SettingEntry {
  std::string key;
  std::string value;

  bool operator==(const SettingEntry&) const = default;
};

namespace ini {

inline constexpr std::size_t kMaxLineBytes = std::size_t(1) << 20;

std::string EscapeKey(std::string_view key);
std::string EscapeValue(std::string_view value);
/// Decodes the escapes; false when `text` holds a malformed one.
bool Unescape(std::string_view text, std::string& out);
/// Section names are written as they are: non-empty UTF-8 without control bytes or "]", and
/// without blanks at either end.
bool IsValidSectionName(std::string_view name);
/// Why `section`/`key`/`value` cannot be written; empty when they can.
std::string CheckWritable(std::string_view section, std::string_view key, std::string_view value);

/// A line that was set aside while parsing.
struct Problem {
  std::size_t line = 0;  // 1-based
  std::string reason;
};

/// A parsed settings file that writes back its own bytes plus the changes made to it.
class Document {
 public:
  static Document Parse(std::string_view bytes);
  std::string Serialize() const;
  const std::vector<Problem>& problems() const { return problems_; }

  /// The value of `key` in `section`; null when absent.
  const std::string* Find(std::string_view section, std::string_view key) const;
  /// The keys of `section` in the order they were created.
  std::vector<SettingEntry> List(std::string_view section) const;
  /// Creates the key at the end of its section (and the section at the end of the file), or
  /// replaces the value of the key that equals it ignoring ASCII case, which keeps its place and
  /// spelling. False when the value was already that. The caller checks CheckWritable first.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  /// Removes the key's line (and any later line repeating the key). False when it is absent.
  bool Remove(std::string_view section, std::string_view key);
  /// Gives the key a new name in its own line, keeping its place and value. False when `from` is
  /// absent; the caller makes sure that no other key is named `to`.
  bool Rename(std::string_view section, std::string_view from, std::string_view to);

 private:
  enum class Kind : unsigned char { Blank, Comment, Section, Key, Damaged };
  enum class Eol : unsigned char { None, Lf, CrLf };
  struct Line {
    std::string text;  // without the line end
    Eol eol = Eol::Lf;
    Kind kind = Kind::Blank;
    std::size_t separator = 0;  // Key: position of the "=" in text
    std::string key;            // Key: decoded
    std::string value;          // Key: decoded
  };
  struct Section {
    std::string name;
    std::size_t lastHeader = 0;          // line index
    std::vector<std::size_t> keyLines;   // line indexes, in file order
    std::unordered_map<std::string, std::size_t> byKey;  // upper-cased key -> keyLines index
  };

  Section* FindSection(std::string_view name);
  const Section* FindSection(std::string_view name) const;
  Section& AddSection(std::string_view name, std::size_t headerLine);
  void InsertLine(std::size_t at, Line line);
  /// Line index of the key that counts, or npos.
  std::size_t KeyLine(std::string_view section, std::string_view key) const;
  /// Parses the document again from its own bytes, after lines were taken out or rewritten.
  void Reparse();
  /// The line end of the nearest line before `at` that has one; LF when none has.
  Eol LineEndBefore(std::size_t at) const;

  std::vector<Line> lines_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> sectionByName_;  // upper-cased name -> index
  std::vector<Problem> problems_;
};

}  // namespace ini
}  // namespace vendix
