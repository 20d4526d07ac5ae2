/*
 * Turns a page's bytes into UTF-8 and writes UTF-8 back in the page's encoding. DetectPageEncoding
 * checks for a byte order mark first. It then runs a pre-scan of the first 1024 bytes:
 * DeclaredCharset walks tags with NextAttribute and reads content values with CharsetInContent.
 * Only after that does it judge the bytes themselves, and EncodingForLabel maps any label found.
 * DecodePageText and EncodePageText step through code points with NextCodePoint and share
 * kHighControls, so Windows-1252 bytes survive both directions. IsValidUtf8 and the UTF-8 decode
 * use NextNonAscii to skip ASCII runs eight bytes at a time.
 */
#include "text/page_encoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>

#include "text/utf8.h"

namespace vendix {

namespace {

// What bytes 0x80..0x9F of Windows-1252 stand for; the five unassigned ones map to U+0080 + byte
// as browsers read them, so every byte decodes and encodes back to itself.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// U+FFFD, written in UTF-8 as EF BF BD.
constexpr char32_t kReplacement = 0xFFFD;

// ASCII letters only, so UTF-8 bytes pass through unchanged and no locale is consulted.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

// `prefix` must already be lower case; `pos` must not pass text.size(), as the subtraction is
// unsigned.
bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view prefix) {
  if (text.size() - pos < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[pos + i]) != prefix[i]) return false;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// For an invalid sequence, value holds U+FFFD.
struct CodePoint {
  char32_t value;
  std::size_t length;  // bytes consumed; an invalid sequence consumes one byte
  bool valid;
};

// Example: C3 A9 has length 2, so value starts as C3 & 1F = 3, and (3 << 6) | (A9 & 3F) = 0xE9, é.
CodePoint NextCodePoint(std::string_view bytes, std::size_t i) {
  const std::size_t length = Utf8SequenceLength(bytes, i);
  // Consuming a single byte lets the caller retry at the next byte, so a cut sequence "E2 82"
  // yields two U+FFFD.
  if (length == 0) return {kReplacement, 1, false};
  const auto lead = static_cast<unsigned char>(bytes[i]);
  char32_t value = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
  for (std::size_t k = 1; k < length; ++k) value = (value << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
  return {value, length, true};
}

// ASCII and U+00A0..U+00FF are the same byte. U+0080..U+009F and the rest are looked up in the
// table, so U+20AC gives 0x80, U+0081 gives 0x81, and U+65E5 gives nullopt.
std::optional<char> Windows1252Byte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

// The first byte at or after `from` that is not ASCII, or the size; eight bytes at a time, as
// pages of many megabytes are mostly ASCII.
std::size_t NextNonAscii(std::string_view bytes, std::size_t from) {
  std::size_t i = from;
  // memcpy reads the eight bytes without alignment demands; the mask tests the top bit of every
  // byte at once.
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    // Breaking leaves `i` at the word's start, and the byte loop below finds the exact non-ASCII
    // byte.
    if (word & 0x8080808080808080u) break;
  }
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
  return i;
}

bool HasNonAscii(std::string_view bytes) { return NextNonAscii(bytes, 0) < bytes.size(); }

// The charset named in a Content-Type value such as "text/html; charset=windows-1252".
std::optional<std::string_view> CharsetInContent(std::string_view content) {
  std::size_t pos = 0;
  while (pos < content.size()) {
    std::size_t found = std::string_view::npos;
    for (std::size_t i = pos; i + 7 <= content.size(); ++i) {
      if (StartsWithNoCase(content, i, "charset")) {
        found = i;
        break;
      }
    }
    if (found == std::string_view::npos) return std::nullopt;
    pos = found + 7;
    while (pos < content.size() && IsBlank(content[pos])) ++pos;
    // A "charset" not followed by '=' (as in "charsets") is skipped, and the search resumes after
    // it.
    if (pos >= content.size() || content[pos] != '=') continue;
    ++pos;
    while (pos < content.size() && IsBlank(content[pos])) ++pos;
    if (pos >= content.size()) return std::nullopt;
    if (content[pos] == '"' || content[pos] == '\'') {
      const std::size_t close = content.find(content[pos], pos + 1);
      // An unclosed quote gives no charset at all.
      if (close == std::string_view::npos) return std::nullopt;
      return content.substr(pos + 1, close - pos - 1);
    }
    std::size_t end = pos;
    while (end < content.size() && !IsBlank(content[end]) && content[end] != ';') ++end;
    return content.substr(pos, end - pos);
  }
  return std::nullopt;
}

// name is a lowered copy; value views into the scanned text and lives only as long as those bytes.
struct Attribute {
  std::string name;
  std::string_view value;
};

// One attribute of a tag starting at `pos`; nullopt at the tag's end ('>' or the end of input).
std::optional<Attribute> NextAttribute(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && (IsBlank(text[pos]) || text[pos] == '/')) ++pos;
  // `pos` is an in/out cursor, so repeated calls walk one tag's attributes; a '/' between them is
  // skipped like a blank.
  if (pos >= text.size() || text[pos] == '>') return std::nullopt;
  const std::size_t nameBegin = pos;
  ++pos;  // a first '=' belongs to the name
  while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != '=' && text[pos] != '/' && text[pos] != '>') ++pos;
  Attribute attribute{LowerAscii(text.substr(nameBegin, pos - nameBegin)), {}};
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  // An attribute without '=' has an empty value.
  if (pos >= text.size() || text[pos] != '=') return attribute;
  ++pos;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos >= text.size()) return attribute;
  if (text[pos] == '"' || text[pos] == '\'') {
    const char quote = text[pos];
    const std::size_t close = text.find(quote, pos + 1);
    // An unclosed quote takes the rest of the text as the value and leaves `pos` at the end.
    const std::size_t end = close == std::string_view::npos ? text.size() : close;
    attribute.value = text.substr(pos + 1, end - pos - 1);
    pos = end == text.size() ? end : end + 1;
    return attribute;
  }
  const std::size_t valueBegin = pos;
  while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != '>') ++pos;
  attribute.value = text.substr(valueBegin, pos - valueBegin);
  return attribute;
}

// Expects `lowered` already in lower case.
bool IsUtf16Label(std::string_view lowered) {
  static constexpr std::string_view kLabels[] = {"utf-16",  "utf-16le",        "utf-16be", "csunicode",   "ucs-2",
                                                 "unicode", "iso-10646-ucs-2", "unicodefeff", "unicodefffe"};
  return std::find(std::begin(kLabels), std::end(kLabels), lowered) != std::end(kLabels);
}

// The charset declared by the first meta tag that declares one, as the browsers' pre-scan finds it.
std::optional<std::string_view> DeclaredCharset(std::string_view bytes) {
  // Only the first 1024 bytes are scanned; a meta tag further in is ignored.
  const std::string_view text = bytes.substr(0, std::min<std::size_t>(bytes.size(), 1024));
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] != '<') {
      ++pos;
      continue;
    }
    if (text.compare(pos, 4, "<!--") == 0) {
      // Searching from pos + 2 lets "<!-->" close at once; an unclosed comment ends the scan with
      // no charset.
      const std::size_t close = text.find("-->", pos + 2);
      if (close == std::string_view::npos) return std::nullopt;
      pos = close + 3;
    } else if (StartsWithNoCase(text, pos, "<meta") && pos + 5 < text.size() &&
               (IsBlank(text[pos + 5]) || text[pos + 5] == '/')) {
      // Requiring a blank or '/' after "<meta" keeps "<metadata" out; it is skipped as some other
      // tag.
      pos += 5;
      bool gotPragma = false;
      std::optional<bool> needPragma;
      std::optional<std::string_view> charset;
      while (const auto attribute = NextAttribute(text, pos)) {
        if (attribute->name == "http-equiv") {
          if (LowerAscii(attribute->value) == "content-type") gotPragma = true;
        } else if (attribute->name == "content") {
          // Only the first content charset is taken, but a charset attribute below replaces it at
          // any point.
          if (!charset) {
            if (const auto found = CharsetInContent(attribute->value)) {
              charset = found;
              needPragma = true;
            }
          }
        } else if (attribute->name == "charset") {
          charset = attribute->value;
          needPragma = false;
        }
      }
      if (!needPragma || (*needPragma && !gotPragma) || !charset || Trim(*charset).empty()) continue;
      return Trim(*charset);
    } else if (pos + 1 < text.size() &&
               (std::isalpha(static_cast<unsigned char>(text[pos + 1])) ||
                (text[pos + 1] == '/' && pos + 2 < text.size() &&
                 std::isalpha(static_cast<unsigned char>(text[pos + 2]))))) {
      // Some other tag: skip its name and attributes, so a '>' in a quoted value is not its end.
      while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != '>') ++pos;
      // The empty loop consumes attributes up to '>' or the end; the '>' itself is then passed
      // over by the outer loop.
      while (NextAttribute(text, pos)) {
      }
    } else if (text.compare(pos, 2, "<!") == 0 || text.compare(pos, 2, "</") == 0 ||
               text.compare(pos, 2, "<?") == 0) {
      // Doctypes, closing tags and processing instructions are skipped to the next '>'; with none,
      // the scan ends.
      const std::size_t close = text.find('>', pos);
      if (close == std::string_view::npos) return std::nullopt;
      pos = close + 1;
    } else {
      // A '<' that starts nothing, as in "a < b", is passed over.
      ++pos;
    }
  }
  return std::nullopt;
}

}  // namespace

// Example: U+20AC gives E0 | 2, 80 | (0x82 & 3F), 80 | 0x2C, that is E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsValidUtf8(std::string_view bytes) {
  // Only the non-ASCII positions are examined, each of which must start a valid sequence; empty
  // input is valid.
  for (std::size_t i = NextNonAscii(bytes, 0); i < bytes.size(); i = NextNonAscii(bytes, i)) {
    const CodePoint cp = NextCodePoint(bytes, i);
    if (!cp.valid) return false;
    i += cp.length;
  }
  return true;
}

PageEncoding EncodingForLabel(std::string_view label) {
  static constexpr std::string_view kUtf8[] = {"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8",
                                               "unicode20utf8", "x-unicode20utf8"};
  static constexpr std::string_view kWindows1252[] = {
      "windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1",   "iso88591",        "iso_8859-1",
      "iso_8859-1:1987", "latin1", "l1",       "us-ascii",   "ascii",       "ansi_x3.4-1968", "cp819",
      "ibm819",          "iso-ir-100", "csisolatin1"};
  // Trimmed and lowered first, so " CP1252 " matches "cp1252".
  const std::string lowered = LowerAscii(Trim(label));
  if (std::find(std::begin(kUtf8), std::end(kUtf8), lowered) != std::end(kUtf8)) return PageEncoding::Utf8;
  if (std::find(std::begin(kWindows1252), std::end(kWindows1252), lowered) != std::end(kWindows1252)) {
    return PageEncoding::Windows1252;
  }
  return PageEncoding::Unsupported;
}

DetectedEncoding DetectPageEncoding(std::string_view bytes) {
  DetectedEncoding detected;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    detected.encoding = PageEncoding::Utf8;
    detected.bomSize = 3;
    detected.label = "UTF-8";
    return detected;
  }
  // A UTF-16 byte order mark gives Unsupported, with bomSize left at 0 and a label naming the byte
  // order.
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
    detected.encoding = PageEncoding::Unsupported;
    detected.label = bytes[0] == '\xFF' ? "UTF-16LE" : "UTF-16BE";
    return detected;
  }
  if (const auto declared = DeclaredCharset(bytes)) {
    // The label keeps the page's own spelling ("Latin1"); only the comparisons use the lowered
    // copy.
    detected.label = std::string(*declared);
    const std::string lowered = LowerAscii(*declared);
    // A page that could be read far enough to find its meta tag is not UTF-16; browsers read it as UTF-8.
    if (IsUtf16Label(lowered)) {
      detected.encoding = PageEncoding::Utf8;
    } else if (lowered == "x-user-defined") {
      detected.encoding = PageEncoding::Windows1252;
    } else {
      detected.encoding = EncodingForLabel(lowered);
    }
    return detected;
  }
  // Pure ASCII with nothing declared is Unknown with an empty label, since any encoding listed
  // here reads it the same.
  if (!HasNonAscii(bytes)) {
    detected.encoding = PageEncoding::Unknown;
  } else {
    detected.encoding = IsValidUtf8(bytes) ? PageEncoding::Utf8 : PageEncoding::Windows1252;
  }
  return detected;
}

std::string PageEncodingName(const DetectedEncoding& detected) {
  switch (detected.encoding) {
    case PageEncoding::Utf8:
      return "UTF-8";
    case PageEncoding::Windows1252:
      return "Windows-1252";
    case PageEncoding::Unknown:
      return "ASCII";
    case PageEncoding::Unsupported:
      return detected.label;
  }
  // Reached only for a value outside the enumerators.
  return detected.label;
}

std::string DecodePageText(std::string_view bytes, PageEncoding encoding) {
  // Valid UTF-8 is copied whole; otherwise the loop below validates it again to find the bad
  // bytes.
  if (encoding == PageEncoding::Utf8 && IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  // Non-ASCII bytes grow to two or three bytes each in UTF-8, so a little extra room is reserved.
  out.reserve(bytes.size() + bytes.size() / 8);
  if (encoding == PageEncoding::Utf8) {
    // Valid stretches are copied whole; only an invalid byte is written on its own, as one U+FFFD.
    std::size_t copied = 0;
    for (std::size_t i = NextNonAscii(bytes, 0); i < bytes.size(); i = NextNonAscii(bytes, i)) {
      const CodePoint cp = NextCodePoint(bytes, i);
      if (!cp.valid) {
        out.append(bytes.substr(copied, i - copied));
        AppendUtf8(out, kReplacement);
        // Only the one invalid byte is skipped; the following bytes are judged afresh.
        copied = i + cp.length;
      }
      i += cp.length;
    }
    out.append(bytes.substr(copied));
    return out;
  }
  // Every encoding other than Utf8 decodes here as Windows-1252, including Unknown and
  // Unsupported.
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else if (b < 0xA0) {
      // 0x80..0x9F index kHighControls: 0x80 gives U+20AC, 0x81 gives U+0081.
      AppendUtf8(out, kHighControls[b - 0x80]);
    } else {
      // 0xA0..0xFF are the same code point, written as two UTF-8 bytes.
      AppendUtf8(out, b);
    }
  }
  return out;
}

std::string EncodePageText(std::string_view text, PageEncoding encoding) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // An invalid byte comes back as U+FFFD of length 1, which is why invalid input never takes the
    // ASCII branch.
    const CodePoint cp = NextCodePoint(text, i);
    if (cp.value < 0x80) {
      out += static_cast<char>(cp.value);
    } else if (encoding == PageEncoding::Utf8) {
      if (cp.valid) {
        // A valid sequence is copied as its original bytes rather than re-encoded.
        out.append(text.data() + i, cp.length);
      } else {
        AppendUtf8(out, kReplacement);
      }
    } else if (const auto byte = encoding == PageEncoding::Windows1252 ? Windows1252Byte(cp.value) : std::nullopt) {
      out += *byte;
    } else {
      // Example: U+65E5 becomes "&#26085;", and an invalid byte in Windows-1252 becomes
      // "&#65533;".
      out += "&#" + std::to_string(static_cast<unsigned long>(cp.value)) + ';';
    }
    i += cp.length;
  }
  return out;
}

}  // namespace vendix
