#include <gtest/gtest.h>

#include "model/platform.h"

namespace vendix {
namespace {

TEST(UsMoneyFormat, Amounts) {
  const UsMoneyFormat money;
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"15", "$15.00"},      {"1234.5", "$1,234.50"}, {"-3", "($3.00)"}, {"+2", "$2.00"},
      {"0.005", "$0.01"},    {"abc", "abc"},          {"inf", "inf"},    {"nan", "nan"},
      {"1e400", "1e400"},
  };
  for (const auto& c : cases) EXPECT_EQ(money.FormatMoney(c.typed), c.shown) << c.typed;
}

// Found by fuzzing: an amount wider than a fixed buffer once read past the end of the text.
TEST(UsMoneyFormat, AmountsOfAnyWidth) {
  const UsMoneyFormat money;
  const std::string shown = money.FormatMoney(std::string(110, '5'));
  EXPECT_EQ(shown.substr(0, 8), "$55,555,");
  EXPECT_EQ(shown.substr(shown.size() - 3), ".00");
  EXPECT_GT(shown.size(), 110u + 36u);
  EXPECT_EQ(money.FormatMoney("1e70").substr(0, 4), "$10,");
}

}  // namespace
}  // namespace vendix
