#pragma once
// Where a text was edited since it was read: the parts a save has to write again. Everything
// outside them is still the text as read.
#include <cstddef>
#include <vector>

namespace vendix::editor {

/// [oldFrom, oldTo) of the text as read became [newFrom, newTo) of the text as it stands.
struct ChangedRange {
  std::size_t oldFrom = 0;
  std::size_t oldTo = 0;
  std::size_t newFrom = 0;
  std::size_t newTo = 0;
};

/// The changed parts of a text, in order; parts that overlap or touch are merged.
class ChangedRanges {
 public:
  /// `removed` units at `position` of the text as it stands became `added` units.
  void Change(std::size_t position, std::size_t removed, std::size_t added);
  const std::vector<ChangedRange>& ranges() const { return ranges_; }
  void Clear() { ranges_.clear(); }

 private:
  std::vector<ChangedRange> ranges_;
};

}  // namespace vendix::editor
