#include "posted_form.h"

#include <cstdint>
#include <cstdio>

namespace vendix::testing {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Escapes decode to single bytes, not characters, so "%C3%A9" gives two bytes. A "%" without two
// hex digits after it stays as it is, as in "%zz" or a final "%4".
std::string Unescape(std::string_view text, bool plusIsBlank) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+' && plusIsBlank) {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

void AppendUnit(std::string& out, std::uint32_t unit) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(unit));
  out += buffer;
}

}  // namespace

PostedFields ParseFormBody(std::string_view body) {
  PostedFields fields;
  // An empty body has no fields. Otherwise each "&" starts a new pair, so a trailing "&" adds a
  // pair with an empty name and value.
  if (body.empty()) return fields;
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    // Splitting before unescaping keeps an encoded "&" or "=" (%26, %3D) inside its name or value.
    const std::string_view pair = body.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    // A pair without "=" gets an empty value.
    if (equals == std::string_view::npos)
      fields.emplace_back(Unescape(pair, true), std::string());
    else
      fields.emplace_back(Unescape(pair.substr(0, equals), true), Unescape(pair.substr(equals + 1), true));
    start = end + 1;
  }
  return fields;
}

std::string PercentDecode(std::string_view text) { return Unescape(text, false); }

std::string JsString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::uint32_t code = byte;
    std::size_t length = 1;
    // A lead byte too near the end is written as a unit of its own; beyond U+FFFF a surrogate pair
    // of escapes is written.
    if (byte >= 0xF0 && i + 3 < text.size()) {
      code = ((byte & 0x07u) << 18) | ((text[i + 1] & 0x3Fu) << 12) | ((text[i + 2] & 0x3Fu) << 6) | (text[i + 3] & 0x3Fu);
      length = 4;
    } else if (byte >= 0xE0 && i + 2 < text.size()) {
      code = ((byte & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) | (text[i + 2] & 0x3Fu);
      length = 3;
    } else if (byte >= 0xC0 && i + 1 < text.size()) {
      code = ((byte & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu);
      length = 2;
    }
    i += length;
    const bool plain = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
                       code == ' ' || code == '-' || code == '.' || code == ',' || code == ':' || code == ';';
    if (plain) {
      out += static_cast<char>(code);
    } else if (code > 0xFFFF) {
      AppendUnit(out, 0xD800 + ((code - 0x10000) >> 10));
      AppendUnit(out, 0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      AppendUnit(out, code);
    }
  }
  out += '"';
  return out;
}

}  // namespace vendix::testing
