/*
 * Reads and writes the value-list grammar. EntryLabel and ParseModifiers split one entry at its
 * first colon, FindEntry walks a whole list, ParseAmount turns a modifier's text into an Amount,
 * and BuildEntry joins the fields back into one entry.
 */
#include "option_value.h"

#include "ascii_text.h"
#include "platform.h"

namespace vendix {

std::string_view EntryLabel(std::string_view entry) {
  const auto colon = entry.find(':');
  return colon == npos ? entry : entry.substr(0, colon);
}

EntryModifiers ParseModifiers(std::string_view entry) {
  EntryModifiers mods;
  const auto colon = entry.find(':');
  if (colon == npos) return mods;
  for (std::string_view piece : Pieces(entry.substr(colon + 1), ',')) {
    // Each piece loses a fixed length without reading it: 6 for "price=", 7 for "partno=" or
    // "weight=". So "price=+2" gives "+2", and a piece shorter than that length gives an empty
    // string.
    if (IStartsWith(piece, "pri"))
      mods.price = std::string(piece.substr(std::min<std::size_t>(6, piece.size())));
    else if (IStartsWith(piece, "par"))
      mods.partNo = std::string(piece.substr(std::min<std::size_t>(7, piece.size())));
    else if (IStartsWith(piece, "wei"))
      mods.weight = std::string(piece.substr(std::min<std::size_t>(7, piece.size())));
  }
  return mods;
}

std::optional<std::string_view> FindEntry(std::string_view optionValue, std::string_view label) {
  // Without this, splitting "" would give one empty entry, and an empty label would match it.
  if (optionValue.empty()) return std::nullopt;
  for (std::string_view entry : Pieces(optionValue, ';'))
    if (IEquals(EntryLabel(entry), label)) return entry;
  return std::nullopt;
}

std::optional<Amount> ParseAmount(std::string_view text) {
  const auto value = PlainNumber(text);
  if (!value) return std::nullopt;
  const std::string_view t = TrimBlanks(text);
  // front() is safe because PlainNumber accepts only text that holds a digit.
  return Amount{*value, t.front() == '+' || t.front() == '-'};
}

std::string BuildEntry(std::string_view value, std::string_view partNo, std::string_view price,
                       std::string_view weight) {
  std::string entry(value);
  char sep = ':';
  auto add = [&](std::string_view key, std::string_view text) {
    if (text.empty()) return;
    entry += sep;
    entry += key;
    entry += text;
    sep = ',';
  };
  add("partno=", partNo);
  add("price=", price);
  add("weight=", weight);
  // e.g. ("Red", "A1", "+2", "") gives "Red:partno=A1,price=+2"; the first present modifier takes
  // the colon and each later one a comma.
  return entry;
}

}  // namespace vendix
