/*
 * Builds JSON text in `text_` as the calls arrive. `hasMembers_` holds one flag per open object or
 * list, telling whether a member has been written yet, so that a comma and, with an indent, a new
 * line go before each later member. `afterKey_` makes the value that follows `Key` sit right after
 * the colon. A negative indent writes compact text. Each `Begin` needs its matching `End`, and
 * inside an object each `Key` needs exactly one value after it.
 */
#include "catalogue/json_writer.h"

#include "text/utf8.h"

namespace vendix::catalogue {

void JsonWriter::NewLine() {
  text_ += '\n';
  // The indent grows with the depth: with two levels open and an indent of 2, the line starts with
  // 4 spaces.
  text_.append(hasMembers_.size() * static_cast<std::size_t>(indent_), ' ');
}

void JsonWriter::BeforeValue() {
  // A value right after a key takes no comma and no new line.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // A value outside any list or object has no separator.
  if (hasMembers_.empty()) return;
  if (hasMembers_.back()) text_ += ',';
  hasMembers_.back() = true;
  if (indent_ >= 0) NewLine();
}

void JsonWriter::Close(char bracket) {
  const bool members = hasMembers_.back();
  // The level is popped before the new line, so the closing bracket lines up with its parent; with
  // no members, nothing goes between the brackets, giving `{}` and `[]`.
  hasMembers_.pop_back();
  if (members && indent_ >= 0) NewLine();
  text_ += bracket;
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  text_ += '{';
  hasMembers_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  Close('}');
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  text_ += '[';
  hasMembers_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  Close(']');
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  BeforeValue();
  AppendString(key);
  text_ += indent_ >= 0 ? ": " : ":";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
  BeforeValue();
  AppendString(value);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Number(std::uint64_t value) {
  BeforeValue();
  text_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
  BeforeValue();
  text_ += json;
  return *this;
}

void JsonWriter::AppendString(std::string_view value) {
  static constexpr char kHex[] = "0123456789abcdef";
  text_ += '"';
  for (std::size_t i = 0; i < value.size();) {
    const auto c = static_cast<unsigned char>(value[i]);
    // When `Utf8SequenceLength` returns zero, the `valid` bytes it counted become one U+FFFD. With
    // Keep, such bytes fall through to the default case and are copied as they are.
    if (c >= 0x80 && badUtf8_ == BadUtf8::Replace) {
      std::size_t valid = 1;
      if (const std::size_t length = Utf8SequenceLength(value, i, &valid)) {
        text_.append(value.substr(i, length));
        i += length;
      } else {
        text_ += "\xEF\xBF\xBD";
        i += valid;
      }
      continue;
    }
    ++i;
    switch (c) {
      case '"': text_ += "\\\""; break;
      case '\\': text_ += "\\\\"; break;
      case '\b': text_ += "\\b"; break;
      case '\f': text_ += "\\f"; break;
      case '\n': text_ += "\\n"; break;
      case '\r': text_ += "\\r"; break;
      case '\t': text_ += "\\t"; break;
      default:
        if (c < 0x20) {
          text_ += "\\u00";
          text_ += kHex[c >> 4];
          text_ += kHex[c & 0xF];
        } else {
          text_ += static_cast<char>(c);
        }
    }
  }
  text_ += '"';
}

}  // namespace vendix::catalogue
