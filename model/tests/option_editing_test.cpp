/*
 * Tests the option editor's model. CheckNewOption screens a new name against an option list.
 * ChooseType sets an option's type and reports whether the view must refresh and which
 * instructions to show. AddValue, EditValue, RemoveEntry and ReplaceEntry change an option's
 * ";"-separated value list in place; when AddValue or EditValue refuses, it returns a ValueProblem
 * and leaves the value as it was. The last test fills a list with one example option per type
 * through AddExample.
 */
#include <gtest/gtest.h>

#include "model/option_editing.h"
#include "model/option_examples.h"

namespace vendix {
namespace {

// Builds an option named "Size"; the braced order is name, value, type.
OptionTypeClass Option(std::string value, std::string type = "Drop Down List") {
  return {"Size", std::move(value), std::move(type)};
}

// Duplicates are found without regard to case, and a leading blank is allowed. The resize pads the
// list with default options up to kMaxOptions. At that size even "Color", which passed before,
// gets TooMany.
TEST(OptionEditing, NewOptionNames) {
  OptionList options{{"Size", "", "Drop Down List"}};
  EXPECT_EQ(CheckNewOption(options, "Color"), std::nullopt);
  EXPECT_EQ(CheckNewOption(options, " Color"), std::nullopt);
  EXPECT_EQ(CheckNewOption(options, "size"), NewOptionProblem::Duplicate);
  for (const char* bad : {"Gift  Wrap", "Color:", "a;b", "a,b"})
    EXPECT_EQ(CheckNewOption(options, bad), NewOptionProblem::BadName) << bad;
  options.resize(kMaxOptions);
  EXPECT_EQ(CheckNewOption(options, "Color"), NewOptionProblem::TooMany);  // before any other check
}

// ChooseType stores the type exactly as given, lower case included. Check Box replaces the values
// with "Yes;No" unless they already read yes and no in some case; it then keeps them, modifiers
// and all. Text Box clears the values. Both of these ask for a refresh. Multi-line Text Box and
// Hidden keep the values and show their instructions. A change to Drop Down List keeps yes/no
// values and shows nothing.
TEST(OptionEditing, TypeRules) {
  struct Case {
    const char* before;
    const char* type;
    const char* after;
    bool refresh;
    TypeChoiceEffect::Notice notice;
  } cases[] = {
      {"S;M;L", "Check Box", "Yes;No", true, TypeChoiceEffect::Notice::None},
      {"yes:price=2;No", "check box", "yes:price=2;No", true, TypeChoiceEffect::Notice::None},
      {"S;M", "Text Box", "", true, TypeChoiceEffect::Notice::None},
      {"29", "Multi-line Text Box", "29", false, TypeChoiceEffect::Notice::MultiLineInstructions},
      // Switching an option with values shows the instructions too.
      {"29;3", "Multi-line Text Box", "29;3", false, TypeChoiceEffect::Notice::MultiLineInstructions},
      {"", "Hidden", "", false, TypeChoiceEffect::Notice::HiddenInstructions},
      {"x", "Hidden", "x", false, TypeChoiceEffect::Notice::HiddenInstructions},
      {"Yes;No", "Drop Down List", "Yes;No", false, TypeChoiceEffect::Notice::None},
  };
  for (const Case& c : cases) {
    OptionTypeClass option = Option(c.before);
    const TypeChoiceEffect effect = ChooseType(option, c.type);
    EXPECT_EQ(option.OptionType, c.type);
    EXPECT_EQ(option.OptionValue, c.after) << c.type;
    EXPECT_EQ(effect.refresh, c.refresh) << c.type;
    EXPECT_EQ(effect.notice, c.notice) << c.type;
  }
  // The list showing the type the option has is no change: no instructions for a complete one.
  OptionTypeClass hidden = Option("x", "Hidden");
  EXPECT_EQ(ChooseType(hidden, "Hidden").notice, TypeChoiceEffect::Notice::None);
  OptionTypeClass sizes = Option("29;3", "Multi-line Text Box");
  EXPECT_EQ(ChooseType(sizes, "Multi-line Text Box").notice, TypeChoiceEffect::Notice::None);
  // The first 63 characters are the first line with its "\r\n" ending, so the instructions use
  // CRLF line ends.
  EXPECT_EQ(MultiLineInstructions().substr(0, 63),
            "With a Multi-Line Text Box you need to add exactly 2 options.\r\n");
  EXPECT_TRUE(HiddenInstructions().ends_with("\r\nand the Option Value would be \"/Carproducts.html\"."));
}

// A question comes only when the new type would throw values away: Check Box over values other
// than Yes and No, or Text Box over a non-empty list. Every question names the option.
TEST(OptionEditing, AskBeforeATypeDropsValues) {
  struct Case {
    const char* before;
    const char* type;
    bool asks;
  } cases[] = {
      {"S;M", "Check Box", true},     {"S;M", "Text Box", true},          {"Yes;No", "Check Box", false},
      {"", "Text Box", false},        {"S;M", "Radio Buttons", false},    {"S;M", "Drop Down List", false},
  };
  for (const Case& c : cases) {
    const auto question = TypeChoiceDropsValues(Option(c.before), c.type);
    EXPECT_EQ(question.has_value(), c.asks) << c.before << " " << c.type;
    if (question) EXPECT_NE(question->find("Size"), std::string::npos) << *question;
  }
}

// ValueEntries keeps empty pieces, so "a;;b" gives three and "" gives none. RemoveEntry drops the
// separator along with the entry and ignores an index past the end. With index 1, HasEntryLabel
// does not count the match at index 1, its only one.
TEST(OptionEditing, RemovingAndReplacingEntries) {
  EXPECT_TRUE(ValueEntries("").empty());
  EXPECT_EQ(ValueEntries("a;;b").size(), 3u);
  EXPECT_EQ(RemoveEntry("Red", 0), "");
  EXPECT_EQ(RemoveEntry("X-Small;Small:price=2", 0), "Small:price=2");
  EXPECT_EQ(RemoveEntry("X-Small;Small:price=2", 1), "X-Small");
  EXPECT_EQ(RemoveEntry("S;M;L", 1), "S;L");
  EXPECT_EQ(RemoveEntry("S;M", 5), "S;M");
  EXPECT_EQ(ReplaceEntry("X-Small;Small", 1, "Small:price=3"), "X-Small;Small:price=3");
  EXPECT_TRUE(HasEntryLabel("Red:price=2;Blue", "blue"));
  EXPECT_FALSE(HasEntryLabel("Red:price=2;Blue", "blue", 1));
}

// Added entries are written in BuildEntry's order, so the unsigned price "2" is stored as
// "price=2". Each refused add leaves the value unchanged, as the last check confirms.
TEST(OptionEditing, AddingValues) {
  OptionTypeClass option = Option("");
  EXPECT_EQ(AddValue(option, {"Red", "", "2", ""}), std::nullopt);
  EXPECT_EQ(option.OptionValue, "Red:price=2");
  EXPECT_EQ(AddValue(option, {"Blue", "B1", "", "3"}), std::nullopt);
  EXPECT_EQ(option.OptionValue, "Red:price=2;Blue:partno=B1,weight=3");
  EXPECT_EQ(AddValue(option, {"red", "", "", ""}), ValueProblem::Duplicate);
  EXPECT_EQ(AddValue(option, {"Gift  Wrap", "", "", ""}), ValueProblem::BadLabel);
  EXPECT_EQ(AddValue(option, {"Green", "G;1", "", ""}), ValueProblem::BadPartNo);
  EXPECT_EQ(option.OptionValue, "Red:price=2;Blue:partno=B1,weight=3");
}

// A Multi-line Text Box takes bare whole numbers, at most two, and drops any modifiers ("P1", "+2"
// and "3" vanish). Hidden takes one bare value and drops its price. An empty value is refused even
// when a price is given.
TEST(OptionEditing, SizesAndHiddenValuesAreBareAndLimited) {
  struct Case {
    const char* type;
    const char* before;
    OptionValueInput input;
    std::optional<ValueProblem> problem;
    const char* after;
  };
  const Case cases[] = {
      {"Multi-line Text Box", "", {"40", "", "", ""}, std::nullopt, "40"},
      {"Multi-line Text Box", "40", {"5", "P1", "+2", "3"}, std::nullopt, "40;5"},  // no modifiers
      {"Multi-line Text Box", "40;5", {"7", "", "", ""}, ValueProblem::MultiLineFull, "40;5"},
      {"Multi-line Text Box", "", {"abc", "", "", ""}, ValueProblem::NotWholeNumber, ""},
      {"Multi-line Text Box", "", {"4.5", "", "", ""}, ValueProblem::NotWholeNumber, ""},
      {"Multi-line Text Box", "", {"-3", "", "", ""}, ValueProblem::NotWholeNumber, ""},
      {"Hidden", "", {"/shop.html", "", "+1.50", ""}, std::nullopt, "/shop.html"},
      {"Hidden", "/shop.html", {"x2", "", "", ""}, ValueProblem::HiddenFull, "/shop.html"},
      {"Drop Down List", "", {"", "", "2", ""}, ValueProblem::EmptyValue, ""},
  };
  for (const Case& c : cases) {
    OptionTypeClass option = Option(c.before, c.type);
    EXPECT_EQ(AddValue(option, c.input), c.problem) << c.type << " " << c.input.value;
    EXPECT_EQ(option.OptionValue, c.after) << c.type << " " << c.input.value;
  }
  OptionTypeClass sizes = Option("40;5", "Multi-line Text Box");
  // EditValue applies the same whole-number rule to a Multi-line Text Box.
  EXPECT_EQ(EditValue(sizes, 1, {"x", "", "", ""}), ValueProblem::NotWholeNumber);
  EXPECT_EQ(EditValue(sizes, 1, {"6", "", "", ""}), std::nullopt);
  EXPECT_EQ(sizes.OptionValue, "40;6");
}

// InputFromEntry splits a stored entry into label and modifiers, so an edit can start from what is
// stored. EditValue rewrites the whole entry from its input, so the price of "Red" is lost when
// only a weight is passed. The duplicate check skips the entry being edited: "red" at index 0
// passes, while "RED" at index 1 clashes.
TEST(OptionEditing, EditingValues) {
  OptionTypeClass option = Option("Yes;No", "Check Box");
  const OptionValueInput yes = InputFromEntry("Yes");
  EXPECT_EQ(EditValue(option, 0, {yes.value, "", "+2", ""}), std::nullopt);
  EXPECT_EQ(option.OptionValue, "Yes:price=+2;No");

  const OptionValueInput filled = InputFromEntry("S:partno=A21b,price=12,weight=5");
  EXPECT_EQ(filled.value, "S");
  EXPECT_EQ(filled.partNo, "A21b");
  EXPECT_EQ(filled.price, "12");
  EXPECT_EQ(filled.weight, "5");

  option = Option("Red:price=2;Blue");
  EXPECT_EQ(EditValue(option, 1, {"RED", "", "", ""}), ValueProblem::Duplicate);
  EXPECT_EQ(EditValue(option, 1, {"Blue,", "", "", ""}), ValueProblem::BadLabel);
  EXPECT_EQ(EditValue(option, 1, {"Navy", "N:1", "", ""}), ValueProblem::BadPartNo);
  EXPECT_EQ(option.OptionValue, "Red:price=2;Blue");
  EXPECT_EQ(EditValue(option, 0, {"red", "", "", "4"}), std::nullopt);  // its own label in another case
  EXPECT_EQ(option.OptionValue, "red:weight=4;Blue");
}

// Adding one example per kind, in kind order, yields six options whose types line up with
// kOptionTypeNames. The Text Box example at index 3 has no values. Exists also comes for a list
// whose only option is "color", not just for examples added here. TooMany leaves the list size as
// it was.
TEST(OptionExamples, Catalogue) {
  OptionList options;
  for (std::size_t i = 0; i < kOptionTypeNames.size(); ++i)
    EXPECT_EQ(AddExample(options, static_cast<OptionKind>(i)), std::nullopt);
  ASSERT_EQ(options.size(), 6u);
  EXPECT_EQ(options[0].OptionName, "Size");
  EXPECT_TRUE(options[0].OptionValue.ends_with(";XXL:partno=A21g,price=13,weight=6"));
  EXPECT_EQ(options[2].OptionValue, "Yes:price=+2;No");
  EXPECT_EQ(options[3].OptionValue, "");
  EXPECT_EQ(options[4].OptionName, "Greeting Card Message");
  EXPECT_EQ(options[5].OptionValue, kExampleHiddenValue);
  for (std::size_t i = 0; i < options.size(); ++i) EXPECT_EQ(options[i].OptionType, kOptionTypeNames[i]);
  EXPECT_EQ(AddExample(options, OptionKind::Radio), ExampleProblem::Exists);

  OptionList user{{"color", "", "Drop Down List"}};
  EXPECT_EQ(AddExample(user, OptionKind::Radio), ExampleProblem::Exists);
  user.resize(kMaxOptions);
  EXPECT_EQ(AddExample(user, OptionKind::Hidden), ExampleProblem::TooMany);
  EXPECT_EQ(user.size(), kMaxOptions);
}

}  // namespace
}  // namespace vendix
