#pragma once
// Writing JSON text: keys in the order given, laid out with an indent or compact.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vendix::catalogue {

/// Builds JSON text value by value. With an indent each member goes on a line of its own
/// (`"key": value`, empty lists and objects as `[]` and `{}`); without, the text is compact.
/// Strings are written as UTF-8 with only `"`, `\` and control characters escaped.
class JsonWriter {
 public:
  enum class BadUtf8 { Keep, Replace };  // Replace: each ill-formed sequence becomes U+FFFD

  explicit JsonWriter(int indent = -1, BadUtf8 badUtf8 = BadUtf8::Keep) : indent_(indent), badUtf8_(badUtf8) {}

  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view value);
  JsonWriter& Bool(bool value);
  JsonWriter& Number(std::uint64_t value);
  /// A value already in JSON text, written as it is.
  JsonWriter& Raw(std::string_view json);

  const std::string& text() const { return text_; }
  std::string Take() { return std::move(text_); }

 private:
  void BeforeValue();
  void Close(char bracket);
  void NewLine();
  void AppendString(std::string_view value);

  int indent_;
  BadUtf8 badUtf8_;
  std::string text_;
  std::vector<bool> hasMembers_;  // one per open list or object
  bool afterKey_ = false;
};

}  // namespace vendix::catalogue
