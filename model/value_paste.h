#pragma once
// Pasting many option values at once: one per line, spreadsheet columns separated by tabs
// (value, price, part no, weight), or one line of values separated by ";". Every value goes
// through the option editor's own rules, so a pasted value is accepted exactly when a typed one is.
#include <string>
#include <string_view>
#include <vector>

#include "model/option_editing.h"
#include "model/platform.h"

namespace vendix {

inline constexpr std::string_view kCheckBoxValuesMessage = "A check box has only the values Yes and No.";
inline constexpr std::string_view kTooManyColumnsMessage =
    "Too many columns: paste value, price, part no and weight, in that order";
inline constexpr std::string_view kNoValueMessage = "The value is empty";
inline constexpr std::string_view kRefusedValuesHeading = "These values were not added:";

/// One pasted line or piece as the option value dialog would hold it; `source` is the pasted text
/// it came from, shown when it is refused.
struct PastedValue {
  std::string source;
  OptionValueInput input;
  bool tooManyColumns = false;
};

/// The values of a pasted text, in order. Line ends may be LF or CR LF; empty lines and empty
/// pieces are skipped; blanks around each cell are removed. A first line of column titles
/// ("Value", "Price", "Part No", "Weight") is skipped.
std::vector<PastedValue> ParsePastedValues(std::string_view text);

struct RefusedValue {
  std::string value;   ///< as pasted
  std::string reason;  ///< the message a typed value gets for the same fault

  bool operator==(const RefusedValue&) const = default;
};

struct PasteOutcome {
  std::vector<std::string> added;  ///< labels of the values added, in order
  std::vector<RefusedValue> refused;
  /// One message listing every refused value with its reason; empty when none was refused.
  std::string message;
};

/// Adds the pasted values to `option` one after the other, each as AddValue adds a typed one
/// (so a later duplicate of an earlier pasted value is refused), with the dialog's numeric check
/// on price and weight. Text boxes and check boxes take no values.
PasteOutcome PasteValues(OptionTypeClass& option, std::string_view text, const NumberTest& numbers);

/// "These values were not added:" and one line per value, `"VALUE": REASON`, joined by CR LF.
std::string RefusedValuesMessage(const std::vector<RefusedValue>& refused);

}  // namespace vendix
