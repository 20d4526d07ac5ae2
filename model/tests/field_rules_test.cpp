/*
 * Tests the field rules behind the product form. PlainNumberTest decides what counts as a number,
 * and CheckQuantity builds on such a test. Other rules cover option names, part numbers and whole
 * numbers. Option value entries are built from a label plus partno, price and weight modifiers and
 * read back apart. The last test checks that option type names, kinds and one-letter codes map
 * onto each other both ways.
 */
#include <gtest/gtest.h>

#include "model/field_rules.h"
#include "model/option_type.h"
#include "model/option_value.h"

namespace vendix {
namespace {

// One number test shared by every test below.
const PlainNumberTest kNumbers;

// Surrounding blanks, a sign, an exponent and a bare leading or trailing point are accepted. A
// sign or point alone, a dangling "e", units or a ";" are not. An empty field passes
// PassesCheckNumeric even though IsNumeric rejects it. The message has two blanks before "Please".
TEST(FieldRules, NumberTest) {
  for (const char* text : {"12.50", "+2", "-1.5", " 3 ", "1e3", ".5", "5."})
    EXPECT_TRUE(kNumbers.IsNumeric(text)) << text;
  for (const char* text : {"", " ", "12 lbs", "2 kg", "1x", "+", "-", ".", "1e", "1;2"})
    EXPECT_FALSE(kNumbers.IsNumeric(text)) << text;
  EXPECT_TRUE(PassesCheckNumeric("", kNumbers));
  EXPECT_EQ(CheckNumericMessage("Weight"), "Weight must be numeric.  Please re-enter");
}

// One number, or numbers joined by ";", passes. An empty field gives kQtyNotNumeric, while an
// empty piece inside or after a list gives kQtyDropNotNumeric. The message text is compared only
// when both sides have one.
TEST(FieldRules, QuantityCheck) {
  struct Case {
    const char* text;
    std::optional<std::string_view> message;
  } cases[] = {
      {"1", std::nullopt},
      {"1;5;10", std::nullopt},
      {"", kQtyNotNumeric},
      {"a", kQtyNotNumeric},
      {"1;;5", kQtyDropNotNumeric},
      {"1;5;", kQtyDropNotNumeric},
  };
  for (const Case& c : cases) {
    const auto message = CheckQuantity(c.text, kNumbers);
    EXPECT_EQ(message.has_value(), c.message.has_value()) << c.text;
    if (message && c.message) {
      EXPECT_EQ(*message, *c.message);
    }
  }
}

// Only plain digits of any length pass, leading zeros included. Blanks, signs, points, exponents
// and non-ASCII bytes all fail.
TEST(FieldRules, WholeNumbers) {
  for (const char* text : {"0", "7", "040", "12345678901234567890"}) EXPECT_TRUE(IsWholeNumber(text)) << text;
  for (const char* text : {"", " ", "4 ", "+4", "-3", "4.5", "1e3", "4o", "\xD9\xA4"})
    EXPECT_FALSE(IsWholeNumber(text)) << text;
}

// A name may start or end with a blank but may not hold two blanks in a row, a colon, a semicolon
// or a comma. A part number may hold double blanks but not a colon.
TEST(FieldRules, OptionNamesAndValues) {
  for (const char* name : {"Size", " Size", "Gift Wrap", "Size "}) EXPECT_TRUE(IsValidOptionName(name)) << name;
  for (const char* name : {"Gift  Wrap", "Size:", "a;b", "a,b"}) EXPECT_FALSE(IsValidOptionName(name)) << name;
  EXPECT_TRUE(IsValidOptionPartNo("A 1  b"));
  EXPECT_FALSE(IsValidOptionPartNo("A:1"));
}

// BuildEntry writes modifiers in the order partno, price, weight and leaves out empty ones.
// EntryLabel cuts only at the first colon, so commas stay in the label. ParseModifiers matches
// keys in any case and ignores unknown keys such as color.
TEST(OptionValue, EntriesAndModifiers) {
  EXPECT_EQ(BuildEntry("Red", "", "", ""), "Red");
  EXPECT_EQ(BuildEntry("Red", "", "+2", ""), "Red:price=+2");
  EXPECT_EQ(BuildEntry("Red", "B631a", "", "5"), "Red:partno=B631a,weight=5");
  EXPECT_EQ(BuildEntry("Red", "B631a", "+2", "5"), "Red:partno=B631a,price=+2,weight=5");
  EXPECT_EQ(EntryLabel("Red:partno=B1"), "Red");
  EXPECT_EQ(EntryLabel("Red,Blue"), "Red,Blue");

  const EntryModifiers mods = ParseModifiers("S:WEIGHT=5,Price=12,partno=A21b,price=13,color=red");
  EXPECT_EQ(mods.partNo, "A21b");
  EXPECT_EQ(mods.price, "13");  // a later piece of a kind wins
  EXPECT_EQ(mods.weight, "5");
}

// Labels are matched whole and without regard to case, so "S" skips "Sm:price=1" and finds the
// bare "S".
TEST(OptionValue, FindEntryByLabel) {
  EXPECT_EQ(FindEntry("S:price=12;XL:price=+2", "xl"), "XL:price=+2");
  EXPECT_EQ(FindEntry("S;M;", ""), "");  // the empty entry a trailing ";" makes
  EXPECT_EQ(FindEntry("", ""), std::nullopt);  // an empty list has no entries
  EXPECT_EQ(FindEntry("S;M", "L"), std::nullopt);
  EXPECT_EQ(FindEntry("Sm:price=1;S", "S"), "S");
}

// A signed amount changes the price (10 + 2 = 12, 10 - 1.5 = 8.5), while an unsigned one replaces
// it (12, or 0). An empty text, a lone sign, the out-of-range 1e400 and a decimal comma give no
// amount.
TEST(OptionValue, AmountsReplaceOrChange) {
  struct Case {
    const char* text;
    std::optional<double> onTen;  // the amount applied to a price of 10
  } cases[] = {
      {"12", 12}, {" 12.5 ", 12.5}, {"+2", 12}, {"-1.5", 8.5}, {"+0", 10}, {"0", 0},
      {"", std::nullopt}, {"abc", std::nullopt}, {"+", std::nullopt}, {"1e400", std::nullopt}, {"2,5", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto amount = ParseAmount(c.text);
    EXPECT_EQ(amount ? std::optional(amount->AppliedTo(10)) : std::nullopt, c.onTen) << c.text;
  }
}

TEST(OptionType, CodesBothWays) {
  // Every listed name has a kind, and that kind's code maps back to the same kind.
  for (const std::string_view name : kOptionTypeNames) {
    const OptionKind kind = *KindOfType(name);
    EXPECT_EQ(KindOfCode(TypeCode(kind)), kind) << name;
  }
  EXPECT_EQ(KindOfCode('D'), std::nullopt);  // the cart's codes are lower case
  EXPECT_EQ(KindOfCode('x'), std::nullopt);
}

}  // namespace
}  // namespace vendix
