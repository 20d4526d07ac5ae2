/*
 * Converts between the five discount rows and their ";"-joined text, and picks the row whose range
 * holds a quantity.
 */
#include "discount.h"

#include "ascii_text.h"
#include "platform.h"

namespace vendix {

std::string BuildDiscountText(const DiscountRows& rows) {
  std::string text;
  // Stops at the first empty From, so rows (1,4,10) and (5,,8) give "1-4:10;5+:8".
  for (std::size_t i = 0; i < rows.size() && !rows[i].from.empty(); ++i) {
    if (i > 0) text += ';';
    const DiscountRow& row = rows[i];
    text += row.from;
    if (!row.to.empty()) {
      text += '-';
      text += row.to;
      text += ':';
    } else {
      text += "+:";
    }
    text += row.price;
  }
  return text;
}

DiscountRows ParseDiscountText(std::string_view text) {
  DiscountRows rows;
  if (text.empty()) return rows;
  const auto ranges = SplitKeepEmpty(text, ';');
  // Ranges past the fifth are dropped. A range without ":" leaves its price blank.
  for (std::size_t i = 0; i < ranges.size() && i < rows.size(); ++i) {
    std::string_view range = ranges[i];
    DiscountRow& row = rows[i];
    const auto colon = range.find(':');
    std::string_view bounds = colon == npos ? range : range.substr(0, colon);
    if (colon != npos) row.price = std::string(range.substr(colon + 1));
    if (!bounds.empty() && bounds.back() == '+') {
      row.from = std::string(bounds.substr(0, bounds.size() - 1));
      continue;
    }
    const auto dash = bounds.find('-');
    // Without a dash, To stays blank, which RangeHolding reads as an open range.
    if (dash == npos) {
      row.from = std::string(bounds);
    } else {
      row.from = std::string(bounds.substr(0, dash));
      row.to = std::string(bounds.substr(dash + 1));
    }
  }
  return rows;
}

std::optional<std::size_t> RangeHolding(const DiscountRows& rows, double quantity) {
  for (std::size_t i = 0; i < rows.size() && !rows[i].from.empty(); ++i) {
    const auto from = PlainNumber(rows[i].from);
    const auto to = rows[i].to.empty() ? std::optional<double>() : PlainNumber(rows[i].to);
    // A row whose bounds are not numbers is skipped, and the scan goes on to later rows.
    if (!from || (!rows[i].to.empty() && !to)) continue;
    // Both bounds are inclusive, so 4 falls in "1-4".
    if (quantity >= *from && (!to || quantity <= *to)) return i;
  }
  return std::nullopt;
}

}  // namespace vendix
