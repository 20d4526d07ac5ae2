/*
 * Field checks shared by the wizard's windows and its command line. Numeric fields go through the
 * locale's NumberTest, and the quantity field may hold one number or a ';'-separated drop list.
 * Option names, value labels and part numbers are refused when they hold the separators of a value
 * list, as in "S:partno=A21b,price=12".
 */
#include "field_rules.h"

#include "ascii_text.h"

namespace vendix {

bool PassesCheckNumeric(std::string_view text, const NumberTest& numbers) {
  return text.empty() || numbers.IsNumeric(text);
}

std::string CheckNumericMessage(std::string_view fieldName) {
  return std::string(fieldName) + " must be numeric.  Please re-enter";
}

std::optional<std::string> CheckQuantity(std::string_view text, const NumberTest& numbers) {
  // Without a ';' the quantity must be one non-empty number: unlike PassesCheckNumeric, an empty
  // quantity fails here.
  if (text.find(';') == npos) {
    if (!text.empty() && numbers.IsNumeric(text)) return std::nullopt;
    return std::string(kQtyNotNumeric);
  }
  // With a ';' each piece must be a non-empty number, so an empty piece fails with the drop-list
  // message, just as a non-numeric one does.
  for (std::string_view piece : Pieces(text, ';'))
    if (piece.empty() || !numbers.IsNumeric(piece)) return std::string(kQtyDropNotNumeric);
  return std::nullopt;
}

bool IsWholeNumber(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == npos;
}

namespace {
bool HasAnyOf(std::string_view text, std::string_view chars) { return text.find_first_of(chars) != npos; }
}  // namespace

bool IsValidOptionName(std::string_view name) {
  // One pass: every option name and value label of a catalogue comes through here.
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == ':' || c == ';' || c == ',') return false;
    // A single blank passes; only a blank followed by another fails, so "Extra  Large" is refused
    // and "Extra Large" is not.
    if (c == ' ' && i + 1 < name.size() && name[i + 1] == ' ') return false;
  }
  return true;
}

bool IsValidValueLabel(std::string_view label) { return IsValidOptionName(label); }

bool IsValidOptionPartNo(std::string_view partNo) { return !HasAnyOf(partNo, ":;,"); }

}  // namespace vendix
