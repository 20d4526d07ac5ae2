#pragma once
// The one range in which two versions of a text differ, so that only it is replaced (a page's
// bytes, an editor's document) and everything around it, with its history, stays.
#include <algorithm>
#include <cstddef>

namespace vendix {

/// `old` and `now` are equal except that old[prefix, old.size() - suffix) became
/// now[prefix, now.size() - suffix).
struct ChangedRange {
  std::size_t prefix = 0;
  std::size_t suffix = 0;
  bool changed = false;
};

/// The longest common prefix and then the longest common suffix of what remains, of any two
/// sequences of one unit type (bytes, UTF-16 units). Neither end cuts a character in two:
/// `continues(unit)` tells a unit that continues a character (a UTF-8 continuation byte, a low
/// surrogate), and the range widens over those.
template <class Text, class Continues>
ChangedRange FindChangedRange(const Text& old, const Text& now, Continues continues) {
  const auto oldSize = static_cast<std::size_t>(old.size());
  const auto nowSize = static_cast<std::size_t>(now.size());
  const std::size_t shorter = std::min(oldSize, nowSize);
  ChangedRange range;
  while (range.prefix < shorter && old[range.prefix] == now[range.prefix]) ++range.prefix;
  while (range.suffix < shorter - range.prefix &&
         old[oldSize - 1 - range.suffix] == now[nowSize - 1 - range.suffix])
    ++range.suffix;
  range.changed = !(range.prefix == oldSize && oldSize == nowSize);
  while (range.prefix > 0 && range.prefix < oldSize && continues(old[range.prefix])) --range.prefix;
  while (range.suffix > 0 && continues(old[oldSize - range.suffix])) --range.suffix;
  return range;
}

}  // namespace vendix
