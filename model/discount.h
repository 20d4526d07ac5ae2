#pragma once
// The quantity-discount text: up to five ranges "from-to:price" or "from+:price" joined by ";".
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vendix {

struct DiscountRow {
  std::string from;
  std::string to;
  std::string price;

  bool operator==(const DiscountRow&) const = default;
};

inline constexpr std::size_t kDiscountRows = 5;
using DiscountRows = std::array<DiscountRow, kDiscountRows>;

/// The discount text of the dialog's rows, read down to the first row whose From cell is empty.
std::string BuildDiscountText(const DiscountRows& rows);

/// The rows a discount text came from: "a-b:p" gives (a, b, p), the open range "a+:p" gives
/// (a, blank, p). Ranges past the fifth are dropped.
DiscountRows ParseDiscountText(std::string_view text);

/// The first range, down to the first row without a From, that holds `quantity`: From to To, or
/// From on when To is blank. A range whose bounds are not numbers holds nothing.
std::optional<std::size_t> RangeHolding(const DiscountRows& rows, double quantity);

}  // namespace vendix
