/*
 * Tests the quantity-discount text helpers. BuildDiscountText joins rows into "start-end:amount"
 * pieces separated by ";". ParseDiscountText splits such text back into rows. RangeHolding picks
 * the row whose range holds a given quantity. Each test is table-driven, so every input sits
 * beside its expected output.
 */
#include <gtest/gtest.h>

#include "model/discount.h"

namespace vendix {
namespace {

// Building stops at the first row whose start is empty. The first case yields "" although later
// rows are filled, and the third ends after "1-3:10". An empty end is written as "start+", as in
// "5+:-1". A start of " " is not empty, so it gives " +:".
TEST(Discount, TextFromRows) {
  struct Case {
    DiscountRows rows;
    const char* text;
  } cases[] = {
      {{{{"", "3", "10"}, {"5", "", "-1"}}}, ""},
      {{{{"1", "3", "10"}, {"5", "", "-1"}, {"", "9", "9"}}}, "1-3:10;5+:-1"},
      {{{{"1", "3", "10"}, {"", "", ""}, {"7", "9", "9"}}}, "1-3:10"},
      {{{{"1", "2", "a"}, {"3", "4", "b"}, {"5", "6", "c"}, {"7", "8", "d"}, {"9", "", "e"}}},
       "1-2:a;3-4:b;5-6:c;7-8:d;9+:e"},
      {{{{" ", "", ""}}}, " +:"},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildDiscountText(c.rows), c.text);
}

// For each listed string, building text from the parsed rows gives the input back, "" included.
// Index 4 of a six-piece text shows that more than five rows are kept.
TEST(Discount, RowsFromTextRoundTrip) {
  for (const char* text : {"1-3:10;5+:-1", "1-2:a;3-4:b;5-6:c;7-8:d;9+:e", "", "1-3:10"})
    EXPECT_EQ(BuildDiscountText(ParseDiscountText(text)), text) << text;
  const DiscountRows rows = ParseDiscountText("1-3:10;4-9:8");
  EXPECT_EQ(rows[0], (DiscountRow{"1", "3", "10"}));
  EXPECT_EQ(rows[1], (DiscountRow{"4", "9", "8"}));
  // An open range "5+" parses to an empty end.
  EXPECT_EQ(ParseDiscountText("5+:-1")[0], (DiscountRow{"5", "", "-1"}));
  EXPECT_EQ(ParseDiscountText("1-1:1;2-2:2;3-3:3;4-4:4;5-5:5;6-6:6")[4], (DiscountRow{"5", "5", "5"}));
}

// The result is the index of the first row whose range holds the quantity, both ends inclusive: 3
// is in "1-3", 4 falls in the gap, 500 is in "5+" and 0 is in none. For the overlapping "1-5" and
// "3-9", 4 gives row 0. Rows with an unreadable start or end ("a-3", "x+", "2-b") are passed over,
// so 2 lands on row 3. Blanks around the numbers are accepted.
TEST(Discount, RangeHoldingAQuantity) {
  struct Case {
    const char* text;
    double quantity;
    std::optional<std::size_t> range;
  } cases[] = {
      {"1-3:10;5+:-1", 1, 0},  {"1-3:10;5+:-1", 3, 0},           {"1-3:10;5+:-1", 4, std::nullopt},
      {"1-3:10;5+:-1", 5, 1},  {"1-3:10;5+:-1", 500, 1},         {"1-3:10;5+:-1", 0, std::nullopt},
      {"1-5:9;3-9:8", 4, 0},   {"a-3:1;x+:2;2-b:3;2-3:4", 2, 3}, {"", 1, std::nullopt},
      {" 2 - 4 :1", 3, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RangeHolding(ParseDiscountText(c.text), c.quantity), c.range) << c.text << " for " << c.quantity;
}

}  // namespace
}  // namespace vendix
