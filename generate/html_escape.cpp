/*
 * Escapes text for double-quoted attributes and decodes character references back to bytes.
 * DecodeCharRefs walks from ampersand to ampersand and lets DecodeOne try the named references
 * before decimal or hex numeric ones.
 */
#include "html_escape.h"

#include <charconv>

#include "text/page_encoding.h"

namespace vendix {

void AppendAttr(std::string& out, std::string_view value) {
  std::size_t plain = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char* ref = nullptr;
    switch (value[i]) {
      case '&': ref = "&amp;"; break;
      case '<': ref = "&lt;"; break;
      case '>': ref = "&gt;"; break;
      case '"': ref = "&quot;"; break;
      default: continue;
    }
    // Copies the plain run since the last special byte whole, then writes its reference.
    out.append(value.substr(plain, i - plain));
    out.append(ref);
    plain = i + 1;
  }
  out.append(value.substr(plain));
}

std::string EscapeAttr(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  AppendAttr(out, value);
  return out;
}

namespace {

// The length of the reference at `text` (starting with '&') and its bytes, or 0 when it is none.
std::size_t DecodeOne(std::string_view text, std::string& out) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  for (const auto& [name, ch] : kNamed) {
    if (text.substr(0, name.size()) == name) {
      out += ch;
      return name.size();
    }
  }
  // A numeric reference needs at least "&#", one digit and ";", so anything shorter than four
  // bytes is none.
  if (text.size() < 4 || text[1] != '#') return 0;
  const bool hex = text[2] == 'x' || text[2] == 'X';
  const std::size_t start = hex ? 3 : 2;
  const auto semi = text.find(';', start);
  // Takes one to eight digits before the semicolon: "&#x22;" has start 3 and semi 5, so 6 bytes
  // are used.
  if (semi == std::string_view::npos || semi == start || semi > start + 8) return 0;
  std::uint32_t cp = 0;
  const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + semi, cp, hex ? 16 : 10);
  if (ec != std::errc() || ptr != text.data() + semi) return 0;
  // Zero, values past the Unicode range and surrogate halves are not characters, so the reference
  // stays literal.
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  AppendUtf8(out, static_cast<char32_t>(cp));
  return semi + 1;
}

}  // namespace

std::string DecodeCharRefs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto amp = text.find('&', i);
    if (amp == std::string_view::npos) break;
    out.append(text.substr(i, amp - i));
    const std::size_t used = DecodeOne(text.substr(amp), out);
    if (used == 0) {
      // An ampersand that starts no reference is kept, and the scan resumes right after it.
      out += '&';
      i = amp + 1;
    } else {
      i = amp + used;
    }
  }
  out.append(text.substr(i));
  return out;
}

}  // namespace vendix
