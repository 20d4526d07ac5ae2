/*
 * Keeps the changed ranges sorted and disjoint as edits come in: each Change folds the ranges that
 * overlap or touch the edited span into one range together with the edit, then moves the current
 * offsets of every later range. Outside all ranges, an offset maps back to the text as read by the
 * shift of the range before it.
 */
#include "apps/vendix-editor/changed_ranges.h"

#include <algorithm>
#include <cstddef>

namespace vendix::editor {

namespace {

// Past this many parts they become one: each change walks the list, and a save re-encodes one
// larger part instead.
constexpr std::size_t kMaxRanges = 4096;

// How far the text as it stands is shifted against the text as read after `range`.
std::ptrdiff_t ShiftAfter(const ChangedRange& range) {
  return static_cast<std::ptrdiff_t>(range.newTo) - static_cast<std::ptrdiff_t>(range.oldTo);
}

}  // namespace

void ChangedRanges::Change(std::size_t position, std::size_t removed, std::size_t added) {
  if (removed == 0 && added == 0) return;
  const std::size_t end = position + removed;
  // Ranges whose current span meets [position, end] are merged, including ranges that only touch
  // it at an end.
  const auto first = std::lower_bound(ranges_.begin(), ranges_.end(), position,
                                      [](const ChangedRange& r, std::size_t at) { return r.newTo < at; });
  auto last = first;
  while (last != ranges_.end() && last->newFrom <= end) ++last;
  const std::ptrdiff_t shiftBefore = first == ranges_.begin() ? 0 : ShiftAfter(*std::prev(first));

  ChangedRange merged;
  if (first != last && first->newFrom <= position) {
    merged.newFrom = first->newFrom;
    merged.oldFrom = first->oldFrom;
  } else {
    // E.g. with one range old [10,12) now [10,15), Change(20, 0, 1) gets shift 3 and adds old
    // [17,17) now [20,21).
    merged.newFrom = position;
    merged.oldFrom = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(position) - shiftBefore);
  }
  std::size_t newEnd = end;
  // An edit that ends inside the last merged range keeps that range's end.
  if (first != last && std::prev(last)->newTo >= end) {
    newEnd = std::prev(last)->newTo;
    merged.oldTo = std::prev(last)->oldTo;
  } else {
    const std::ptrdiff_t shift = first != last ? ShiftAfter(*std::prev(last)) : shiftBefore;
    merged.oldTo = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(end) - shift);
  }
  merged.newTo = newEnd + added - removed;

  const std::ptrdiff_t delta = static_cast<std::ptrdiff_t>(added) - static_cast<std::ptrdiff_t>(removed);
  // Later ranges keep their old offsets; only their current ones move.
  for (auto r = last; r != ranges_.end(); ++r) {
    r->newFrom = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(r->newFrom) + delta);
    r->newTo = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(r->newTo) + delta);
  }
  const auto at = ranges_.erase(first, last);
  ranges_.insert(at, merged);
  if (ranges_.size() > kMaxRanges) {
    const ChangedRange whole{ranges_.front().oldFrom, ranges_.back().oldTo, ranges_.front().newFrom,
                             ranges_.back().newTo};
    ranges_.assign(1, whole);
  }
}

}  // namespace vendix::editor
