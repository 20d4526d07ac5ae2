/*
 * Checks QtNumberTest and QtMoneyFormat against Qt's own readings. Numbers may be in the user's
 * locale or the C locale, with blanks and a sign allowed. The fast plain-decimal path must agree
 * with what QLocale would return, and NaN and infinities must be refused. Money must be formatted
 * in the locale's style, or in the home style for the C locale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/qt_locale.h"

namespace vendix {
namespace {

TEST(QtLocale, NumberTestAcceptsTheLocalesAndTheCLocalesNumbers) {
  const QtNumberTest german(QLocale(QLocale::German, QLocale::Germany));
  // German accepts "12,50" through its own locale and "12.50" through the C locale fallback, along
  // with its grouped "1.234,5".
  for (const char* text : {"12,50", "12.50", "+2", "-1,5", " 3 ", "1.234,5"})
    EXPECT_TRUE(german.IsNumeric(text)) << text;
  const QtNumberTest us(QLocale(QLocale::English, QLocale::UnitedStates));
  for (const char* text : {"12.50", "+2", "-1.5", " 3 ", "1,234.5"}) EXPECT_TRUE(us.IsNumeric(text)) << text;
  // Trailing units, a lone sign and a ";" make a text non-numeric, as does the empty string.
  for (const char* text : {"", "12 lbs", "2 kg", "abc", "+", "1;2"}) EXPECT_FALSE(us.IsNumeric(text)) << text;
}

// Plain decimals are read without Qt; the reading must be Qt's own, in any locale: the user's
// locale first, then the C locale.
TEST(QtLocale, PlainDecimalsReadAsTheLocaleReadsThem) {
  // A reference reading built directly on QLocale: trim, drop one leading plus, try the locale,
  // then the C locale, and refuse non-finite values.
  auto qtReading = [](const QLocale& locale, const char* text) -> std::optional<double> {
    QString qtext = QString::fromUtf8(text).trimmed();
    if (qtext.startsWith(u'+')) qtext.remove(0, 1);
    bool ok = false;
    double value = locale.toDouble(qtext, &ok);
    if (!ok || !std::isfinite(value)) value = QLocale::c().toDouble(qtext, &ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
  };
  const QLocale locales[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                             QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France),
                             QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::Hindi, QLocale::India)};
  for (const QLocale& locale : locales) {
    const QtNumberTest numbers(locale);
    // Inputs sit on PlainDecimal's edges. These include 15-digit whole and fraction parts, a
    // 19-digit run that must fall back to Qt, "12." and ".5" with an empty part, "1.5.", "+-5", an
    // exponent and a decimal comma.
    for (const char* text : {"12.95", "-3", "+2", "0.5", "007", "1.234", "123456789012345", "0.123456789012345",
                             "1234567890123456789", "12.", ".5", "1.5.", "+-5", "-", "1e3", "", "12,5"}) {
      const std::optional<double> expected = qtReading(locale, text);
      EXPECT_EQ(numbers.Parse(text), expected) << text << " in " << locale.name().toStdString();
      EXPECT_EQ(numbers.IsNumeric(text), expected.has_value()) << text << " in " << locale.name().toStdString();
    }
  }
}

TEST(QtLocale, NotANumberAndInfinityAreNoAmounts) {
  const QLocale locales[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                             QLocale(QLocale::German, QLocale::Germany)};
  for (const QLocale& locale : locales) {
    const QtNumberTest numbers(locale);
    // "1e999" overflows to infinity, so it is refused like the spelled-out forms.
    for (const char* text : {"NaN", "nan", " nan ", "-nan", "inf", "+inf", "-inf", "Infinity", "-Infinity", "1e999"})
      EXPECT_FALSE(numbers.IsNumeric(text)) << text << " in " << locale.name().toStdString();
  }
}

TEST(QtLocale, MoneyReadsLikeTheLocalesMoney) {
  EXPECT_EQ(QtMoneyFormat(QLocale(QLocale::English, QLocale::UnitedStates)).FormatMoney("15"), "$15.00");
  // The C locale has no currency of its own, so the home format gives "$15.00".
  EXPECT_EQ(QtMoneyFormat(QLocale::c()).FormatMoney("15"), "$15.00");
  const std::string euro = QtMoneyFormat(QLocale(QLocale::German, QLocale::Germany)).FormatMoney("1234,5");
  // The German locale groups the thousands, uses a decimal comma and puts its currency symbol
  // after the amount, all in UTF-8.
  EXPECT_EQ(euro, "1.234,50\xC2\xA0\xE2\x82\xAC");
  // Text that no reading accepts is returned unchanged rather than formatted.
  EXPECT_EQ(QtMoneyFormat(QLocale::c()).FormatMoney("n/a"), "n/a");
}

}  // namespace
}  // namespace vendix
