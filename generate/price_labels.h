#pragma once
// Choice labels that show what a choice costs: "XL (+$2.00)", "Gold ($25.00)". Only the visible
// label gets the addition; the value posted and the type field stay as they are.
#include <string>
#include <string_view>

namespace vendix {

/// Whether drop-down and radio labels show their price modifier, and the product's currency
/// symbol, which the price line shows too.
struct PriceLabels {
  bool show = false;
  std::string_view currencySymbol;
};

/// What follows the label of `entry`: a blank and, in parentheses, the price modifier's sign as
/// typed, the currency symbol and the amount with at least two decimals (an amount that is not a
/// plain decimal number as typed). Empty when the entry has no price modifier or `labels.show` is off.
std::string PriceLabelSuffix(std::string_view entry, const PriceLabels& labels);

}  // namespace vendix
