#include "qt_locale.h"

#include <QString>
#include <charconv>
#include <cmath>

namespace vendix {

namespace {

// "12.95", "-3", "+2": digits with at most one point, the way most fields hold them. The C
// locale reads every such text, so it is numeric in every locale; read without building a
// QString, since a catalogue of thousands of products checks tens of thousands of them. Longer
// digit runs, blanks, exponents and separators take the locale's way.
std::optional<double> PlainDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const std::size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
  const std::string_view digits = text.substr(sign);
  const std::size_t point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
  auto allDigits = [](std::string_view part) {
    return !part.empty() && part.size() <= 15 && part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!allDigits(whole) || (point != std::string_view::npos && !allDigits(fraction))) return std::nullopt;
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::optional<double> ParseWith(const QLocale& locale, QString text) {
  text = text.trimmed();
  if (text.startsWith(u'+')) text.remove(0, 1);  // a leading plus is a sign the wizard accepts
  bool ok = false;
  const double value = locale.toDouble(text, &ok);
  // Qt reads "nan", "inf" and "Infinity" too: they are no amounts.
  if (ok && std::isfinite(value)) return value;
  return std::nullopt;
}

}  // namespace

QtNumberTest::QtNumberTest(QLocale locale)
    : locale_(std::move(locale)),
      pointIsDecimal_(locale_.decimalPoint() == u"." && locale_.groupSeparator() != u"." &&
                      locale_.zeroDigit() == u"0") {}

std::optional<double> QtNumberTest::Parse(std::string_view text) const {
  if (pointIsDecimal_)
    if (auto value = PlainDecimal(text)) return value;
  const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (auto value = ParseWith(locale_, qtext)) return value;
  return ParseWith(QLocale::c(), qtext);
}

bool QtNumberTest::IsNumeric(std::string_view text) const {
  return PlainDecimal(text).has_value() || Parse(text).has_value();
}

QtMoneyFormat::QtMoneyFormat(QLocale locale)
    : locale_(std::move(locale)),
      numbers_(locale_),
      symbol_(locale_.currencySymbol(QLocale::CurrencySymbol)),
      // The C locale has no money of its own; the cart's home format is the sensible reading there.
      homeFormat_(locale_.language() == QLocale::C || symbol_.isEmpty()) {}

std::string QtMoneyFormat::FormatMoney(std::string_view amount) const {
  const auto value = numbers_.Parse(amount);
  if (!value) return std::string(amount);
  if (homeFormat_) return UsMoneyFormat().FormatMoney(amount);
  return locale_.toCurrencyString(*value, symbol_, 2).toStdString();
}

}  // namespace vendix
