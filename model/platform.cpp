/*
 * Supplies the fixed platform parts: a C-locale number test, the value of a text that test
 * accepts, and a United States money format. PlainNumber and FormatMoney both read with
 * std::from_chars after dropping a leading "+".
 */
#include "platform.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "ascii_text.h"

namespace vendix {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool PlainNumberTest::IsNumeric(std::string_view text) const {
  std::string_view t = TrimBlanks(text);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++expDigits;
    // An "e" needs at least one digit after it: "1e" and "1e+" fail, "1.5E-3" passes.
    if (expDigits == 0) return false;
  }
  return i == t.size();
}

std::optional<double> PlainNumber(std::string_view text) {
  if (!PlainNumberTest().IsNumeric(text)) return std::nullopt;
  std::string_view t = TrimBlanks(text);
  // from_chars reads a "-" but no "+".
  if (t.front() == '+') t.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  // A text that passes the test but overflows a double, such as "1e400", is rejected here.
  if (error != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return value;
}

std::string UsMoneyFormat::FormatMoney(std::string_view amount) const {
  std::string_view t = TrimBlanks(amount);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  double value = 0;
  const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (ec != std::errc() || ptr != t.data() + t.size()) return std::string(amount);
  // from_chars also reads "inf" and "nan"; those come back as typed.
  if (!std::isfinite(value)) return std::string(amount);
  const bool negative = value < 0;
  // Room for the largest double in full: a number with hundreds of digits is still a number the
  // checks accept. Rounded as printf's "%.2f" rounds.
  std::array<char, 400> buffer;
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                     std::chars_format::fixed, 2);
  const std::string_view digits(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
  const auto dot = digits.find('.');
  std::string grouped;
  // A comma goes before each digit that has a multiple of three digits after it before the point.
  // For "1234567.50" (dot at 7) that is before positions 1 and 4, giving "$1,234,567.50"; -3 gives
  // "($3.00)".
  for (std::size_t i = 0; i < dot; ++i) {
    if (i > 0 && (dot - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  grouped += digits.substr(dot);
  return negative ? "($" + grouped + ")" : "$" + grouped;
}

}  // namespace vendix
