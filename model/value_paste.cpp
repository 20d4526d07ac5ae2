/*
 * Turns pasted text into option values and adds them through the editor's own rules. Lines are
 * split and blank ones dropped, and then one of two paths reads them. A single tab-free line
 * containing ";" is read as a list. Anything else is read as tab-separated rows, with an optional
 * title row first. Each parsed value then passes the type, column, empty, numeric and AddValue
 * checks in that order. It is either added or recorded with its reason, and the refusals are
 * joined into one message.
 */
#include "model/value_paste.h"

#include <array>

#include "model/ascii_text.h"
#include "model/field_rules.h"
#include "model/option_value.h"

namespace vendix {

namespace {

// The titles follow the input's column order: value, price, part no, weight.
constexpr std::array<std::string_view, 4> kColumnTitles = {"Value", "Price", "Part No", "Weight"};

// Splits on LF and strips one trailing CR, so CR LF text reads like LF text. A blank-only line is
// dropped, but a kept line is left untrimmed because it becomes a refusal's source.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::string_view line : Pieces(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!TrimBlanks(line).empty()) lines.push_back(line);
  }
  return lines;
}

// Every cell must match the title at its position, trimmed and ignoring case. More than four
// cells, or any mismatch, means a data row, so "Value\tPrice" counts as a title row while "Value"
// alone does not.
bool IsTitleRow(const std::vector<std::string_view>& cells) {
  if (cells.size() < 2) return false;  // a lone "Value" may well be a value
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (i >= kColumnTitles.size() || !IEquals(TrimBlanks(cells[i]), kColumnTitles[i])) return false;
  return true;
}

// Cells fill value, price, part no and weight in that order. "Red\t\t\t\t\t" splits into six
// cells, and the two beyond the fourth are empty, so it is still accepted.
PastedValue FromCells(std::string_view line, const std::vector<std::string_view>& cells) {
  PastedValue pasted;
  pasted.source = std::string(line);
  std::string* const columns[] = {&pasted.input.value, &pasted.input.price, &pasted.input.partNo,
                                  &pasted.input.weight};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string_view cell = TrimBlanks(cells[i]);
    if (i < std::size(columns))
      *columns[i] = std::string(cell);
    else if (!cell.empty())
      pasted.tooManyColumns = true;  // trailing empty cells are what a spreadsheet adds
  }
  return pasted;
}

}  // namespace

std::vector<PastedValue> ParsePastedValues(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  std::vector<PastedValue> values;
  // One line without tabs but with ";": a list of values.
  if (lines.size() == 1 && lines.front().find('\t') == npos && lines.front().find(';') != npos) {
    for (std::string_view piece : Pieces(lines.front(), ';'))
      if (!TrimBlanks(piece).empty()) values.push_back(FromCells(piece, {piece}));
    return values;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string_view> cells = SplitKeepEmpty(lines[i], '\t');
    // Only the first line can be a title row; a title-like line further down is read as a value.
    if (i == 0 && IsTitleRow(cells)) continue;
    values.push_back(FromCells(lines[i], cells));
  }
  return values;
}

// No refusals gives an empty message, which callers can take as "nothing to show".
std::string RefusedValuesMessage(const std::vector<RefusedValue>& refused) {
  if (refused.empty()) return {};
  std::string message(kRefusedValuesHeading);
  for (const RefusedValue& value : refused) {
    message += "\r\n\"";
    message += value.value;
    message += "\": ";
    message += value.reason;
  }
  return message;
}

PasteOutcome PasteValues(OptionTypeClass& option, std::string_view text, const NumberTest& numbers) {
  PasteOutcome outcome;
  // The checks run in a fixed order, and the first one that fails gives the reason. A text box or
  // check box refuses every piece before its columns are looked at.
  const auto kind = KindOfType(option.OptionType);
  for (PastedValue& pasted : ParsePastedValues(text)) {
    std::string reason;
    if (kind == OptionKind::TextBox) {
      reason = kTextBoxValueMessage;
    } else if (kind == OptionKind::CheckBox) {
      reason = kCheckBoxValuesMessage;
    } else if (pasted.tooManyColumns) {
      reason = kTooManyColumnsMessage;
    } else if (pasted.input.value.empty()) {
      reason = kNoValueMessage;
    } else if (!PassesCheckNumeric(pasted.input.price, numbers)) {
      reason = CheckNumericMessage("Price");
    } else if (!PassesCheckNumeric(pasted.input.weight, numbers)) {
      reason = CheckNumericMessage("Weight");
    } else if (const auto problem = AddValue(option, pasted.input)) {
      reason = DescribeValueProblem(*problem, false).message;
    } else {
      outcome.added.push_back(std::move(pasted.input.value));
      continue;
    }
    // The source is the pasted line, with only its CR removed, rather than the trimmed value, so
    // the message shows what the user pasted.
    outcome.refused.push_back({std::move(pasted.source), std::move(reason)});
  }
  outcome.message = RefusedValuesMessage(outcome.refused);
  return outcome;
}

}  // namespace vendix
