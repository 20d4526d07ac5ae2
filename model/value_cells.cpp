/*
 * Decides which cells of an option's value list may change and applies a one-cell edit. An entry
 * is read into a dialog-style input, one field of it is replaced, the price or weight is checked
 * as numeric, and EditValue then rewrites the value text. The edit is refused when the dialog
 * would disable that field for the option's type, and EditValue's problems are mapped onto
 * CellProblem.
 */
#include "model/value_cells.h"

#include <string>

#include "model/ascii_text.h"
#include "model/field_rules.h"
#include "model/option_value.h"

namespace vendix {

std::optional<CellProblem> CheckCellEditable(const OptionTypeClass& option, std::size_t index, ValueColumn column) {
  const std::vector<std::string_view> entries = ValueEntries(option.OptionValue);
  // A row past the end is Locked. This also keeps EditValueCell's indexing into the entries in
  // range.
  if (index >= entries.size()) return CellProblem::Locked;
  const auto kind = KindOfType(option.OptionType);
  if (kind == OptionKind::TextBox) return CellProblem::Locked;
  if (kind == OptionKind::CheckBox) {
    // The "No" test comes before the column test, so every column of a "No" row, Value included,
    // reports CheckBoxNo.
    if (IEquals(EntryLabel(entries[index]), "No")) return CellProblem::CheckBoxNo;
    if (column == ValueColumn::Value) return CellProblem::Locked;  // "Yes" stays "Yes"
  }
  // Multi-line sizes and hidden values are bare values.
  if ((kind == OptionKind::MultiLine || kind == OptionKind::Hidden) && column != ValueColumn::Value)
    return CellProblem::Locked;
  return std::nullopt;
}

std::optional<CellProblem> EditValueCell(OptionTypeClass& option, std::size_t index, ValueColumn column,
                                         std::string_view text, const NumberTest& numbers) {
  if (auto problem = CheckCellEditable(option, index, column)) return problem;
  OptionValueInput input = InputFromEntry(ValueEntries(option.OptionValue)[index]);
  // The array follows ValueColumn's order, so the enum's value indexes it; reordering either one
  // writes the wrong field.
  std::string* const cells[] = {&input.value, &input.price, &input.partNo, &input.weight};
  *cells[static_cast<std::size_t>(column)] = std::string(text);
  // An edited value that is empty returns before anything is written, so the option keeps its text
  // and no problem is reported.
  if (input.value.empty()) return std::nullopt;
  if ((column == ValueColumn::Price || column == ValueColumn::Weight) && !PassesCheckNumeric(text, numbers))
    return CellProblem::NotNumeric;
  const auto problem = EditValue(option, index, input);
  if (!problem) return std::nullopt;
  // BadLabel and BadPartNo map one to one; Duplicate leaves the switch and reaches the final
  // return.
  switch (*problem) {
    case ValueProblem::BadLabel: return CellProblem::BadLabel;
    case ValueProblem::BadPartNo: return CellProblem::BadPartNo;
    case ValueProblem::Duplicate: break;
  }
  return CellProblem::Duplicate;
}

}  // namespace vendix
