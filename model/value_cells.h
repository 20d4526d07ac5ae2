#pragma once
// Editing one cell of the option editor's value list in place: the same fields the option value
// dialog enables for the option's type, and the same checks as a value edited in the dialog.
#include <cstddef>
#include <optional>
#include <string_view>

#include "model/option_editing.h"
#include "model/platform.h"

namespace vendix {

/// The value list's columns, in the order shown.
enum class ValueColumn { Value, Price, PartNo, Weight };

enum class CellProblem {
  Locked,      ///< the value dialog would have this field disabled (or there is no such entry)
  CheckBoxNo,  ///< the "No" entry of a check box takes no modifiers
  NotNumeric,  ///< a price or weight that the numeric check refuses
  BadLabel,
  BadPartNo,
  Duplicate,
};

/// Whether the cell may be edited at all: Locked, CheckBoxNo, or nullopt when it may.
std::optional<CellProblem> CheckCellEditable(const OptionTypeClass& option, std::size_t index, ValueColumn column);

/// Puts `text` into one cell of the entry at `index`, the other cells kept, under EditValue's
/// rules (and the numeric check on price and weight). An empty value changes nothing, as an
/// empty value field does in the dialog.
std::optional<CellProblem> EditValueCell(OptionTypeClass& option, std::size_t index, ValueColumn column,
                                         std::string_view text, const NumberTest& numbers);

}  // namespace vendix
