#include "text/changed_range.h"

#include <gtest/gtest.h>

#include <string_view>

#include "text/utf8.h"

namespace vendix {
namespace {

TEST(ChangedRange, TheOneRangeThatDiffersWithWholeCharacters) {
  struct Case {
    std::string_view old, now;
    std::size_t prefix, suffix;
    bool changed;
  };
  const Case cases[] = {
      {"abc", "abc", 3, 0, false},
      {"", "", 0, 0, false},
      {"abc", "aXc", 1, 1, true},
      {"abc", "abXc", 2, 1, true},
      {"aaa", "aa", 2, 0, true},  // the prefix is taken first; the suffix never overlaps it
      {"ab", "", 0, 0, true},
      // "é" and "è" share their first byte: the range widens to the whole character.
      {"caf\xC3\xA9!", "caf\xC3\xA8!", 3, 1, true},
      // "€" (E2 82 AC) and "₭" (E2 82 AD): equal tails of a character do not count either.
      {"x\xE2\x82\xACy", "x\xE2\x82\xADy", 1, 1, true},
      {"\xC3\xA9" "a", "\xC2\xA9" "a", 0, 1, true},
  };
  for (const Case& c : cases) {
    const ChangedRange range = FindChangedRange(c.old, c.now, IsUtf8Continuation);
    EXPECT_EQ(range.prefix, c.prefix) << c.old << " -> " << c.now;
    EXPECT_EQ(range.suffix, c.suffix) << c.old << " -> " << c.now;
    EXPECT_EQ(range.changed, c.changed) << c.old << " -> " << c.now;
  }
}

}  // namespace
}  // namespace vendix
