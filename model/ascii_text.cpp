#include "ascii_text.h"

#include <algorithm>
#include <cstring>

namespace vendix {

std::string AsciiUpperCopy(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

bool IEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

bool IStartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && IEquals(text.substr(0, prefix.size()), prefix);
}

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The needle byte to scan for: a punctuation byte that is rare in pages ("!" of "<!item>", "-" of
// "-AddItem") is found without folding and with far fewer false hits than "<" or a letter.
std::size_t AnchorIndex(std::string_view needle) {
  constexpr std::string_view kCommon = " <>=\"/\r\n\t";
  for (std::size_t i = 0; i < needle.size(); ++i)
    if (!IsAsciiLetter(needle[i]) && kCommon.find(needle[i]) == std::string_view::npos) return i;
  return 0;
}

}  // namespace

std::size_t IFind(std::string_view text, std::string_view needle, std::size_t from) {
  if (from > text.size()) return npos;
  if (needle.empty()) return from;
  if (needle.size() > text.size() - from) return npos;
  const std::size_t k = AnchorIndex(needle);
  const char lower = AsciiLower(needle[k]);
  const char upper = AsciiUpper(needle[k]);
  // Anchor positions lie in [from + k, end); a hit at p means a candidate start at p - k.
  const std::size_t end = text.size() - needle.size() + 1 + k;
  const char* base = text.data();
  // memchr keeps the scan near memory speed; the next hit of each case is remembered so that
  // no byte is scanned twice and the search stays linear.
  auto next = [&](char c, std::size_t at) -> std::size_t {
    if (at >= end) return npos;
    const void* hit = std::memchr(base + at, c, end - at);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : npos;
  };
  std::size_t next_lower = next(lower, from + k);
  std::size_t next_upper = upper == lower ? npos : next(upper, from + k);
  for (;;) {
    const std::size_t hit = std::min(next_lower, next_upper);
    if (hit == npos) return npos;
    if (IEquals(text.substr(hit - k, needle.size()), needle)) return hit - k;
    if (hit == next_lower) next_lower = next(lower, hit + 1);
    else next_upper = next(upper, hit + 1);
  }
}

bool IContains(std::string_view text, std::string_view needle) { return IFind(text, needle) != npos; }

std::size_t IRFind(std::string_view text, std::string_view needle, std::size_t end) {
  end = std::min(end, text.size());
  if (needle.size() > end) return npos;
  const char lower = AsciiLower(needle.empty() ? '\0' : needle[0]);
  const char upper = AsciiUpper(lower);
  for (std::size_t i = end - needle.size() + 1; i-- > 0;) {
    if (!needle.empty() && text[i] != lower && text[i] != upper) continue;
    if (IEquals(text.substr(i, needle.size()), needle)) return i;
  }
  return npos;
}

std::string_view TrimBlanks(std::string_view text) {
  const auto b = text.find_first_not_of(' ');
  if (b == npos) return {};
  const auto e = text.find_last_not_of(' ');
  return text.substr(b, e - b + 1);
}

std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  parts.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), sep)) + 1);  // one allocation
  for (std::string_view piece : Pieces(text, sep)) parts.push_back(piece);
  return parts;
}

}  // namespace vendix
