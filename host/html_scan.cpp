/*
 * Scans raw HTML as bytes for tags and attribute values, ignoring ASCII case, with no tree and no
 * decoding. FindTag and RFindTag look for a tag name forward or backward and accept it only when a
 * blank, ">" or "/" follows. RFindTag narrows its candidates through RFindOpening's block scan.
 * TagEnd steps over quoted values to the closing ">", NextTag builds on it while skipping
 * comments, and AttributeValue reads the text of one tag.
 */
#include "host/html_scan.h"

#include <algorithm>

namespace vendix::html {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool EndsTagName(std::string_view text, std::size_t at) {
  if (at >= text.size()) return true;  // cut off at the end of the text: still that tag
  const char c = text[at];
  return IsBlank(c) || c == '>' || c == '/';
}

}  // namespace

std::size_t FindTag(std::string_view text, std::string_view open, std::size_t from, std::size_t end) {
  const std::string_view range = text.substr(0, std::min(end, text.size()));
  for (std::size_t at = IFind(range, open, from); at != npos; at = IFind(range, open, at + 1))
    if (EndsTagName(text, at + open.size())) return at;
  return npos;
}

// The last "<" before `limit` whose next byte is `second` ignoring ASCII case. A page may be scanned
// back from the cursor to its start, so the scan goes by blocks that the compiler vectorizes.
std::size_t RFindOpening(std::string_view text, char second, std::size_t limit) {
  if (text.size() < 2) return npos;
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char folded = static_cast<unsigned char>(second | 0x20);
  // A candidate must be below `end` and reads one byte past itself, which is why `end` stays at
  // most size - 1.
  std::size_t end = std::min(limit, text.size() - 1);  // the next byte must exist
  constexpr std::size_t kBlock = 64;
  // Whole blocks are tested without branching. The first block that holds a match stops the loop,
  // and the byte loop below then finds the last match in it. Example: limit 200 on a long text
  // tests [136,200), then [72,136), then [8,72), and finally bytes 7 down to 0.
  while (end >= kBlock) {
    const unsigned char* block = data + end - kBlock;
    unsigned any = 0;
    for (std::size_t i = 0; i < kBlock; ++i) any |= unsigned(block[i] == '<') & unsigned((block[i + 1] | 0x20) == folded);
    if (any) break;
    end -= kBlock;
  }
  for (std::size_t i = end; i-- > 0;)
    if (data[i] == '<' && (data[i + 1] | 0x20) == folded) return i;
  return npos;
}

std::size_t RFindTag(std::string_view text, std::string_view open, std::size_t end) {
  end = std::min(end, text.size());
  if (open.size() < 2 || end < open.size()) return npos;
  // A limit of end - open.size() + 1 keeps the whole name before `end`: with end 10 and "<form",
  // starts 0 to 5 are allowed. Each rejected candidate becomes the new limit, so the search always
  // moves back.
  for (std::size_t limit = end - open.size() + 1; limit > 0;) {
    const std::size_t at = RFindOpening(text, open[1], limit);
    if (at == npos) return npos;
    if (IEquals(text.substr(at, open.size()), open) && EndsTagName(text, at + open.size())) return at;
    limit = at;
  }
  return npos;
}

std::size_t TagEnd(std::string_view text, std::size_t lt) {
  for (std::size_t i = lt + 1; i < text.size(); ++i) {
    if (text[i] == '>') return i + 1;
    // Only a quote right after "=" opens a value, so a stray quote elsewhere cannot hide a ">". i
    // - 1 is never below lt.
    if (text[i] == '"' && text[i - 1] == '=') {
      const auto close = text.find('"', i + 1);
      if (close == npos) {  // an unclosed quote: the tag ends at its first ">"
        const auto gt = text.find('>', lt);
        return gt == npos ? npos : gt + 1;
      }
      i = close;
    }
  }
  return npos;
}

std::optional<Tag> NextTag(std::string_view text, std::size_t from) {
  for (std::size_t lt = text.find('<', from); lt != npos; lt = text.find('<', lt + 1)) {
    if (lt + 1 >= text.size()) return std::nullopt;
    if (text.compare(lt, 4, "<!--") == 0) {
      const auto close = text.find("-->", lt + 4);
      if (close == npos) return std::nullopt;
      // The loop's next find starts at close + 3, just past "-->".
      lt = close + 2;
      continue;
    }
    const char c = text[lt + 1];
    // A "<" followed by a blank, a digit or another sign is text, not a tag.
    if (!IsLetter(c) && c != '/' && c != '!') continue;
    const std::size_t end = TagEnd(text, lt);
    if (end == npos) return std::nullopt;
    return Tag{lt, end, text.substr(lt, end - lt)};
  }
  return std::nullopt;
}

std::optional<std::string_view> AttributeValue(std::string_view tag, std::string_view name) {
  std::size_t i = 1;
  while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '>') ++i;  // the tag's own name
  while (i < tag.size()) {
    while (i < tag.size() && IsBlank(tag[i])) ++i;
    if (i >= tag.size() || tag[i] == '>') break;
    const std::size_t nameBegin = i;
    while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '=' && tag[i] != '>') ++i;
    const std::string_view attr = tag.substr(nameBegin, i - nameBegin);
    if (i >= tag.size() || tag[i] != '=') continue;  // an attribute without a value
    ++i;
    std::string_view value;
    if (i < tag.size() && tag[i] == '"') {
      const auto close = tag.find('"', i + 1);
      if (close == npos) {
        // An unclosed quote takes the rest of the tag, so no later attribute can be read.
        if (IEquals(attr, name)) return std::string_view{};
        break;
      }
      value = tag.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      const std::size_t valueBegin = i;
      while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '>') ++i;
      value = tag.substr(valueBegin, i - valueBegin);
    }
    // Attributes before the wanted one are passed over whole, quoted values included. An empty
    // name, as in a bare "=x", never matches.
    if (!attr.empty() && IEquals(attr, name)) return value;
  }
  return std::nullopt;
}

}  // namespace vendix::html
