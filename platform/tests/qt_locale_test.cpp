#include <gtest/gtest.h>

#include "platform/qt_locale.h"

namespace vendix {
namespace {

TEST(QtLocale, NumberTestAcceptsTheLocalesAndTheCLocalesNumbers) {
  const QtNumberTest german(QLocale(QLocale::German, QLocale::Germany));
  for (const char* text : {"12,50", "12.50", "+2", "-1,5", " 3 ", "1.234,5"})
    EXPECT_TRUE(german.IsNumeric(text)) << text;
  const QtNumberTest us(QLocale(QLocale::English, QLocale::UnitedStates));
  for (const char* text : {"12.50", "+2", "-1.5", " 3 ", "1,234.5"}) EXPECT_TRUE(us.IsNumeric(text)) << text;
  for (const char* text : {"", "12 lbs", "2 kg", "abc", "+", "1;2"}) EXPECT_FALSE(us.IsNumeric(text)) << text;
}

TEST(QtLocale, MoneyReadsLikeTheLocalesMoney) {
  EXPECT_EQ(QtMoneyFormat(QLocale(QLocale::English, QLocale::UnitedStates)).FormatMoney("15"), "$15.00");
  EXPECT_EQ(QtMoneyFormat(QLocale::c()).FormatMoney("15"), "$15.00");
  const std::string euro = QtMoneyFormat(QLocale(QLocale::German, QLocale::Germany)).FormatMoney("1234,5");
  EXPECT_EQ(euro, "1.234,50\xC2\xA0\xE2\x82\xAC");
  EXPECT_EQ(QtMoneyFormat(QLocale::c()).FormatMoney("n/a"), "n/a");
}

}  // namespace
}  // namespace vendix
