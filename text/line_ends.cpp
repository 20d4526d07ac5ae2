#include "text/line_ends.h"

#include <cstring>

namespace vendix {

namespace {

std::size_t Count(std::string_view text, char c) {
  std::size_t count = 0;
  if (text.empty()) return count;  // an empty view may hold no pointer, which memchr must not get
  // memchr: a page of many megabytes is counted at the speed of a copy.
  for (const char* at = text.data(), *end = text.data() + text.size();
       (at = static_cast<const char*>(std::memchr(at, c, static_cast<std::size_t>(end - at)))) != nullptr; ++at)
    ++count;
  return count;
}

std::size_t CountCrLf(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) ++count;
  return count;
}

// The first CR or LF at or after `from`, or npos. A plain loop: find_first_of searches its set
// once a byte, several times slower on a page of many megabytes.
std::size_t NextBreak(std::string_view text, std::size_t from) {
  for (std::size_t at = from; at < text.size(); ++at)
    if (text[at] == '\r' || text[at] == '\n') return at;
  return std::string_view::npos;
}

}  // namespace

std::string_view LineEndText(LineEnd end) {
  switch (end) {
    case LineEnd::CrLf: return "\r\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::Lf: break;
  }
  return "\n";
}

std::optional<LineEnd> MostUsedLineEnd(std::string_view text) {
  const std::size_t lf = Count(text, '\n');
  const std::size_t cr = Count(text, '\r');
  if (lf == 0 && cr == 0) return std::nullopt;
  const std::size_t crLf = lf == 0 || cr == 0 ? 0 : CountCrLf(text);
  const std::size_t loneLf = lf - crLf;
  const std::size_t loneCr = cr - crLf;
  if (crLf >= loneLf && crLf >= loneCr) return LineEnd::CrLf;
  return loneLf >= loneCr ? LineEnd::Lf : LineEnd::Cr;
}

std::string WithLineEnds(std::string_view text, LineEnd end) {
  const std::string_view lineEnd = LineEndText(end);
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  std::size_t from = 0;
  for (std::size_t at = NextBreak(text, 0); at != std::string_view::npos; at = NextBreak(text, from)) {
    out.append(text.substr(from, at - from)).append(lineEnd);
    from = at + (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace vendix
