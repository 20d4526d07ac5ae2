/*
 * Decodes named character references in one pass. At each "&", the run of letters and digits that
 * follows is looked up first among the Latin-1 names, whose index gives the code point, and then
 * among the typographic names, which count only when ";" follows. A match is written as UTF-8 and
 * skips the name and its ";". Anything else is copied byte by byte.
 */
#include "host/named_char_refs.h"

#include <array>
#include <utility>

namespace vendix {

namespace {

// U+00A0 to U+00FF in order.
constexpr std::array<std::string_view, 96> kLatin1 = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// These need their ";".
constexpr std::pair<std::string_view, char32_t> kTypographic[] = {
    {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018}, {"rsquo", 0x2019},  {"sbquo", 0x201A},
    {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"bdquo", 0x201E}, {"dagger", 0x2020}, {"bull", 0x2022},
    {"hellip", 0x2026}, {"permil", 0x2030}, {"euro", 0x20AC},  {"trade", 0x2122}};

void AppendUtf8(std::string& out, char32_t c) {
  // Three bytes are the most needed, since every code point here is below U+10000. Example: nbsp,
  // U+00A0, gives C2 A0; euro, U+20AC, gives E2 82 AC.
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string DecodeNamedCharRefs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] != '&') {
      out += text[at++];
      continue;
    }
    std::size_t end = at + 1;
    while (end < text.size() && IsAlnum(text[end])) ++end;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    const bool semicolon = end < text.size() && text[end] == ';';
    const std::size_t after = semicolon ? end + 1 : end;
    bool decoded = false;
    for (std::size_t i = 0; i < kLatin1.size() && !decoded; ++i)
      if (kLatin1[i] == name) {
        // Index i of the table stands for U+00A0 + i: "nbsp" is 0 and "yuml" is 95.
        AppendUtf8(out, char32_t(0xA0 + i));
        decoded = true;
      }
    for (const auto& [typographic, c] : kTypographic)
      if (!decoded && semicolon && typographic == name) {
        AppendUtf8(out, c);
        decoded = true;
      }
    if (decoded) {
      at = after;
    } else {
      // Without a match only the "&" is copied, and the name after it then goes through as plain
      // text.
      out += text[at++];
    }
  }
  return out;
}

}  // namespace vendix
