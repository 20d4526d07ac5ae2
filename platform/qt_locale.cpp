#include "qt_locale.h"

#include <QString>

namespace vendix {

namespace {

std::optional<double> ParseWith(const QLocale& locale, QString text) {
  text = text.trimmed();
  if (text.startsWith(u'+')) text.remove(0, 1);  // a leading plus is a sign the wizard accepts
  bool ok = false;
  const double value = locale.toDouble(text, &ok);
  if (ok) return value;
  return std::nullopt;
}

}  // namespace

std::optional<double> QtNumberTest::Parse(std::string_view text) const {
  const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (auto value = ParseWith(locale_, qtext)) return value;
  return ParseWith(QLocale::c(), qtext);
}

bool QtNumberTest::IsNumeric(std::string_view text) const { return Parse(text).has_value(); }

std::string QtMoneyFormat::FormatMoney(std::string_view amount) const {
  const auto value = QtNumberTest(locale_).Parse(amount);
  if (!value) return std::string(amount);
  QString symbol = locale_.currencySymbol(QLocale::CurrencySymbol);
  // The C locale has no money of its own; the cart's home format is the sensible reading there.
  if (locale_.language() == QLocale::C || symbol.isEmpty()) return UsMoneyFormat().FormatMoney(amount);
  return locale_.toCurrencyString(*value, symbol, 2).toStdString();
}

}  // namespace vendix
