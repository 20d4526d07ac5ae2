#pragma once
// The wizard's checks on typed fields and option texts, shared by the windows and the command line.
#include <optional>
#include <string>
#include <string_view>

#include "platform.h"

namespace vendix {

/// Empty is accepted; otherwise the locale's number test decides.
bool PassesCheckNumeric(std::string_view text, const NumberTest& numbers);
/// The message a failed numeric check shows for a field name such as "Price".
std::string CheckNumericMessage(std::string_view fieldName);

/// The quantity field's check; the message to show, or nullopt when the text passes.
std::optional<std::string> CheckQuantity(std::string_view text, const NumberTest& numbers);

inline constexpr std::string_view kQtyNotNumeric = "Qty must be numeric.  Please re-enter";
inline constexpr std::string_view kQtyDropNotNumeric = "Error in QtyDrop, values must be numeric.  Please re-enter";

/// One or more of the digits 0-9 and nothing else: no sign, blank, point or exponent.
bool IsWholeNumber(std::string_view text);

/// Option names and value labels hold no ":", ";", "," and no two blanks in a row.
bool IsValidOptionName(std::string_view name);
bool IsValidValueLabel(std::string_view label);
/// Part numbers in option values hold no ":", ";" or ",".
bool IsValidOptionPartNo(std::string_view partNo);

}  // namespace vendix
