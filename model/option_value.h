#pragma once
// The option value list grammar: entries separated by ";", each a label optionally followed by
// ":" and up to three modifiers "partno=", "price=", "weight=" separated by ",".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendix {

/// The label of one entry: its text before the first ":", or the whole entry.
std::string_view EntryLabel(std::string_view entry);

/// The modifiers of one entry as the option editor shows them in its columns.
struct EntryModifiers {
  std::string partNo;
  std::string price;
  std::string weight;
};

/// Reads the modifiers the way the editor does: pieces recognised by their first three letters
/// ("par", "pri", "wei", any case); a later piece of a kind overwrites an earlier one.
EntryModifiers ParseModifiers(std::string_view entry);

/// The first entry of a value list whose label is `label` (ASCII case ignored); nullopt when none is.
std::optional<std::string_view> FindEntry(std::string_view optionValue, std::string_view label);

/// A modifier's amount: without a sign it replaces the product's price or weight, with "+" or
/// "-" it raises or lowers it by that much.
struct Amount {
  double value = 0;
  bool change = false;  ///< signed: added to the product's value

  double AppliedTo(double base) const { return change ? base + value : value; }
};

/// The amount a text stands for (blanks around allowed); nullopt when it is not a plain number.
std::optional<Amount> ParseAmount(std::string_view text);

/// Builds one entry from the option value dialog's four fields (writers' order: partno, price, weight).
std::string BuildEntry(std::string_view value, std::string_view partNo, std::string_view price,
                       std::string_view weight);

}  // namespace vendix
