/*
 * Keeps the edited spans of a text as a deque of parts, each placed relative to the end of the one
 * before. Change therefore rewrites only the parts an edit touches and the gap of the part after
 * them, and ranges turns that chain back into absolute offsets in both texts.
 */
#include "editor/changed_ranges.h"

namespace vendix::editor {

void ChangedRanges::Change(std::size_t position, std::size_t removed, std::size_t added) {
  if (removed == 0 && added == 0) return;
  const std::size_t end = position + removed;
  // The ends of the part before `first`, in the text as it stands and as read.
  std::size_t newAt = 0;
  std::size_t oldAt = 0;
  auto first = parts_.begin();
  while (first != parts_.end() && newAt + first->gap + first->newLength < position) {
    newAt += first->gap + first->newLength;
    oldAt += first->gap + first->oldLength;
    ++first;
  }
  // Parts that overlap or touch [position, end) join the edit.
  auto last = first;
  std::size_t newEnd = newAt;
  std::size_t oldEnd = oldAt;
  while (last != parts_.end() && newEnd + last->gap <= end) {
    newEnd += last->gap + last->newLength;
    oldEnd += last->gap + last->oldLength;
    ++last;
  }
  const bool joins = first != last;
  // The merged part starts at the first joined part when that begins before the edit, else at the
  // edit. For example, on an empty list Change(10, 2, 5) gives {gap 10, old 2, new 5}.
  const std::size_t gap = joins && first->gap <= position - newAt ? first->gap : position - newAt;
  const std::size_t newTo = joins && newEnd >= end ? newEnd : end;
  const std::size_t oldTo = oldEnd + (newTo - newEnd);
  const Part merged{gap, oldTo - (oldAt + gap), newTo + added - removed - (newAt + gap)};
  // The next part keeps its place in the text: its gap now counts from the merged end.
  if (last != parts_.end()) last->gap = newEnd + last->gap - newTo;
  const auto at = parts_.erase(first, last);
  parts_.insert(at, merged);
}

std::vector<ChangedRange> ChangedRanges::ranges() const {
  std::vector<ChangedRange> out;
  out.reserve(parts_.size());
  std::size_t newAt = 0;
  std::size_t oldAt = 0;
  for (const Part& part : parts_) {
    const ChangedRange range{oldAt + part.gap, oldAt + part.gap + part.oldLength, newAt + part.gap,
                             newAt + part.gap + part.newLength};
    out.push_back(range);
    oldAt = range.oldTo;
    newAt = range.newTo;
  }
  return out;
}

}  // namespace vendix::editor
