#pragma once
// Where a text was edited since it was read: the parts a save has to write again. Everything
// outside them is still the text as read.
#include <cstddef>
#include <deque>
#include <vector>

namespace vendix::editor {

/// [oldFrom, oldTo) of the text as read became [newFrom, newTo) of the text as it stands.
struct ChangedRange {
  std::size_t oldFrom = 0;
  std::size_t oldTo = 0;
  std::size_t newFrom = 0;
  std::size_t newTo = 0;
};

/// The changed parts of a text, in order; parts that overlap or touch are merged, others stay
/// apart however many there are, so that nothing between them counts as changed.
class ChangedRanges {
 public:
  /// `removed` units at `position` of the text as it stands became `added` units.
  void Change(std::size_t position, std::size_t removed, std::size_t added);
  std::vector<ChangedRange> ranges() const;
  std::size_t size() const { return parts_.size(); }
  void Clear() { parts_.clear(); }

 private:
  // Each part counts from the end of the one before it, so an edit moves no later part: Replace
  // All edits from the last match back, each time before every part made so far.
  struct Part {
    std::size_t gap = 0;  // unchanged units before it
    std::size_t oldLength = 0;
    std::size_t newLength = 0;
  };
  std::deque<Part> parts_;
};

}  // namespace vendix::editor
