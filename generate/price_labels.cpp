/*
 * Builds the label suffix that shows a choice's price modifier, keeping the typed sign and padding
 * a plain decimal amount to two decimals.
 */
#include "generate/price_labels.h"

#include "model/ascii_text.h"
#include "model/option_value.h"

namespace vendix {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "2" -> "2.00", "2.5" -> "2.50", ".5" -> "0.50"; more decimals stay, so no amount is rounded
// into one the cart does not charge.
std::string MoneyAmount(std::string_view amount) {
  const std::size_t dot = amount.find('.');
  const std::string_view whole = amount.substr(0, dot);
  const std::string_view fraction = dot == npos ? std::string_view() : amount.substr(dot + 1);
  // The amount must be digits with at most one dot and a digit on at least one side. Anything
  // else, such as "1e2" or ".", is returned unchanged.
  bool plain = !whole.empty() || !fraction.empty();
  for (const char c : whole) plain = plain && IsDigit(c);
  for (const char c : fraction) plain = plain && IsDigit(c);
  if (!plain) return std::string(amount);
  std::string text = whole.empty() ? "0" : std::string(whole);
  text += '.';
  text += fraction;
  if (fraction.size() < 2) text.append(2 - fraction.size(), '0');
  return text;
}

}  // namespace

std::string PriceLabelSuffix(std::string_view entry, const PriceLabels& labels) {
  if (!labels.show || entry.find(':') == npos) return {};
  const std::string price = ParseModifiers(entry).price;
  std::string_view amount = TrimBlanks(price);
  if (amount.empty()) return {};
  std::string suffix = " (";
  // The sign goes before the currency symbol: "+2" with "$" gives " (+$2.00)".
  if (amount.front() == '+' || amount.front() == '-') {
    suffix += amount.front();
    amount.remove_prefix(1);
  }
  suffix += labels.currencySymbol;
  suffix += MoneyAmount(amount);
  suffix += ')';
  return suffix;
}

}  // namespace vendix
