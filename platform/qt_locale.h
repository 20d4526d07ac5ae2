#pragma once
// The user's locale through QLocale: it follows LC_ALL / LC_MONETARY / LC_NUMERIC / LANG.
#include <QLocale>
#include <optional>

#include "model/platform.h"

namespace vendix {

/// What the user's locale or the C locale reads as a number, blanks around and a sign allowed.
class QtNumberTest final : public NumberTest {
 public:
  explicit QtNumberTest(QLocale locale = QLocale::system());
  bool IsNumeric(std::string_view text) const override;
  /// The value of a text that passes the test.
  std::optional<double> Parse(std::string_view text) const;

 private:
  QLocale locale_;
  bool pointIsDecimal_;  ///< the locale reads "12.95" as the C locale does
};

class QtMoneyFormat final : public MoneyFormat {
 public:
  explicit QtMoneyFormat(QLocale locale = QLocale::system());
  std::string FormatMoney(std::string_view amount) const override;

 private:
  // Looked up once: a catalogue formats a shipping charge per product.
  QLocale locale_;
  QtNumberTest numbers_;
  QString symbol_;
  bool homeFormat_;  ///< the locale has no money of its own
};

}  // namespace vendix
