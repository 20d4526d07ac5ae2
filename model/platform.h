#pragma once
// What the core needs from the platform, passed in by the apps (QLocale there, fixed ones in tests).
#include <optional>
#include <string>
#include <string_view>

namespace vendix {

/// The user's money format, as the shipping line shows an amount.
class MoneyFormat {
 public:
  virtual ~MoneyFormat() = default;
  /// `amount` is a number as typed (already trimmed); the result reads like local money.
  virtual std::string FormatMoney(std::string_view amount) const = 0;
};

/// The wizard's number test: what the user's locale reads as a number.
class NumberTest {
 public:
  virtual ~NumberTest() = default;
  virtual bool IsNumeric(std::string_view text) const = 0;
};

/// Plain decimal numbers as the C locale writes them: blanks around, a sign, digits with an
/// optional fraction and exponent.
class PlainNumberTest final : public NumberTest {
 public:
  bool IsNumeric(std::string_view text) const override;
};

/// The value of a text PlainNumberTest accepts; nullopt for any other text.
std::optional<double> PlainNumber(std::string_view text);

/// United States money: "$1,234.50", negatives in parentheses; for tests and as a fallback.
class UsMoneyFormat final : public MoneyFormat {
 public:
  std::string FormatMoney(std::string_view amount) const override;
};

}  // namespace vendix
