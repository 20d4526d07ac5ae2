#include "host/exact_search.h"

#include <cstring>

namespace vendix {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// The needle byte that memchr looks for: the first upper-case letter or digit, as those are rare
// in HTML, so that the scan runs near memory speed. Any byte would still be correct.
std::size_t AnchorOf(std::string_view needle) {
  for (std::size_t i = 0; i < needle.size(); ++i)
    if ((needle[i] >= 'A' && needle[i] <= 'Z') || (needle[i] >= '0' && needle[i] <= '9')) return i;
  return 0;
}

std::size_t FindExact(std::string_view text, std::string_view needle, std::size_t anchor, std::size_t from) {
  if (needle.size() > text.size()) return npos;
  const char* base = text.data();
  // Candidates start in [from, last]; their anchor byte lies in [from + anchor, last + anchor].
  const std::size_t last = text.size() - needle.size();
  for (std::size_t at = from + anchor; at <= last + anchor;) {
    const void* hit = std::memchr(base + at, needle[anchor], last + anchor + 1 - at);
    if (!hit) return npos;
    const std::size_t candidate = static_cast<std::size_t>(static_cast<const char*>(hit) - base) - anchor;
    if (std::memcmp(base + candidate, needle.data(), needle.size()) == 0) return candidate;
    at = candidate + anchor + 1;
  }
  return npos;
}

// Calls `piece` for each stretch of `text` between occurrences of `needle` and `hit` for each
// occurrence, in order.
template <typename Piece, typename Hit>
void ForEachPiece(std::string_view text, std::string_view needle, Piece piece, Hit hit) {
  if (needle.empty()) {
    piece(text);
    return;
  }
  const std::size_t anchor = AnchorOf(needle);
  for (std::size_t from = 0;;) {
    const std::size_t at = FindExact(text, needle, anchor, from);
    piece(text.substr(from, (at == npos ? text.size() : at) - from));
    if (at == npos) return;
    hit(at);
    from = at + needle.size();
  }
}

}  // namespace

std::vector<std::size_t> EraseAll(std::string& text, std::string_view needle) {
  std::vector<std::size_t> hits;
  std::size_t write = 0;
  char* data = text.data();
  ForEachPiece(
      text, needle,
      [&](std::string_view piece) {
        // Pieces only move towards the start, into bytes already scanned.
        if (piece.data() != data + write) std::memmove(data + write, piece.data(), piece.size());
        write += piece.size();
      },
      [&](std::size_t at) { hits.push_back(at); });
  text.resize(write);
  return hits;
}

void AppendWithout(std::string& out, std::string_view text, std::string_view needle) {
  ForEachPiece(text, needle, [&](std::string_view piece) { out.append(piece); }, [](std::size_t) {});
}

}  // namespace vendix
