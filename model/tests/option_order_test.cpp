/*
 * Tests reordering and renaming within an option list, and adding an option from a set.
 * RenameOption and AddOptionFromSet report the same NewOptionProblem values as a new name typed by
 * hand. MoveOption and MoveValue swap an entry with its neighbour and return its new index, or
 * nothing when no move is possible.
 */
#include <gtest/gtest.h>

#include "model/option_order.h"
#include "model/option_sets.h"

namespace vendix {
namespace {

// Three options of three types, rebuilt fresh for each case.
OptionList ThreeOptions() {
  return {{"Size", "S;M", "Drop Down List"}, {"Color", "Red", "Radio Buttons"}, {"Note", "", "Text Box"}};
}

// The renamed option's own name is not counted as a clash, so "COLOR" may replace "Color" while
// "size" clashes with option 0. An empty name is BadName. A refused rename keeps the old name.
TEST(OptionOrder, RenameFollowsTheNewOptionRules) {
  struct Case {
    const char* name;
    std::optional<NewOptionProblem> problem;
  };
  const Case cases[] = {
      {"Colour", std::nullopt}, {"COLOR", std::nullopt},  // its own name in another case
      {"size", NewOptionProblem::Duplicate}, {"Gift  Wrap", NewOptionProblem::BadName},
      {"a;b", NewOptionProblem::BadName},    {"", NewOptionProblem::BadName},
  };
  for (const Case& c : cases) {
    OptionList options = ThreeOptions();
    EXPECT_EQ(RenameOption(options, 1, c.name), c.problem) << c.name;
    EXPECT_EQ(options[1].OptionName, c.problem ? "Color" : c.name) << c.name;
  }
  // The full list gets distinct names so that the rename meets no duplicate.
  OptionList full(kMaxOptions);
  for (std::size_t i = 0; i < full.size(); ++i) full[i] = {"O" + std::to_string(i), "", "Hidden"};
  EXPECT_EQ(RenameOption(full, 3, "Other"), std::nullopt);  // a full list may still rename
}

// A move past either end, or from an index past the list, returns nothing and leaves the list as
// it was.
TEST(OptionOrder, MovingOptionsAndValues) {
  OptionList options = ThreeOptions();
  EXPECT_EQ(MoveOption(options, 0, MoveDirection::Up), std::nullopt);
  EXPECT_EQ(MoveOption(options, 2, MoveDirection::Down), std::nullopt);
  EXPECT_EQ(MoveOption(options, 7, MoveDirection::Up), std::nullopt);
  EXPECT_EQ(options, ThreeOptions());
  EXPECT_EQ(MoveOption(options, 2, MoveDirection::Up), 1u);
  EXPECT_EQ(options[1].OptionName, "Note");
  EXPECT_EQ(options[2].OptionName, "Color");

  struct Case {
    const char* type;
    const char* before;
    std::size_t index;
    MoveDirection direction;
    std::optional<std::size_t> to;
    const char* after;
  };
  // Values move with their modifiers. Multi-line sizes may be swapped, but the Check Box values
  // keep their Yes-then-No order.
  const Case cases[] = {
      {"Drop Down List", "S:price=1;M;L:partno=x", 0, MoveDirection::Down, 1, "M;S:price=1;L:partno=x"},
      {"Radio Buttons", "S;M;L", 2, MoveDirection::Up, 1, "S;L;M"},
      {"Radio Buttons", "S;M;L", 0, MoveDirection::Up, std::nullopt, "S;M;L"},
      {"Multi-line Text Box", "3;29", 1, MoveDirection::Up, 0, "29;3"},
      {"Check Box", "Yes:price=+2;No", 0, MoveDirection::Down, std::nullopt, "Yes:price=+2;No"},
  };
  for (const Case& c : cases) {
    OptionTypeClass option{"X", c.before, c.type};
    EXPECT_EQ(MoveValue(option, c.index, c.direction), c.to) << c.before;
    EXPECT_EQ(option.OptionValue, c.after) << c.before;
  }
}

// An accepted option from a set is appended unchanged. Duplicate names are found without regard to
// case, and TooMany leaves the list size as it was.
TEST(OptionSets, AddedLikeAnOptionTypedByHand) {
  OptionList options = ThreeOptions();
  const OptionTypeClass sizes{"T-shirt Size", "S:price=+1;XL:partno=X", "Radio Buttons"};
  EXPECT_EQ(AddOptionFromSet(options, sizes), std::nullopt);
  EXPECT_EQ(options.back(), sizes);
  EXPECT_EQ(AddOptionFromSet(options, {"t-shirt size", "", "Hidden"}), NewOptionProblem::Duplicate);
  EXPECT_EQ(AddOptionFromSet(options, {"a,b", "", "Hidden"}), NewOptionProblem::BadName);
  options.resize(kMaxOptions);
  EXPECT_EQ(AddOptionFromSet(options, {"Other", "", "Hidden"}), NewOptionProblem::TooMany);
  EXPECT_EQ(options.size(), kMaxOptions);
}

}  // namespace
}  // namespace vendix
