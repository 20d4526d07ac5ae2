/*
 * Makes the option editor's decisions on one option's value list, a ';'-separated text of entries.
 * AddValue and EditValue rewrite OptionValue only after the typed fields pass CheckValueInput and
 * no other entry has the same label. AddValue also refuses when the type is full. Entry edits
 * split the text into views with ValueEntries, change the vector and Join it back into a new
 * string. ChooseType applies each type's fixed rule to the values, and the remaining functions
 * turn a problem into a field and a message.
 */
#include "option_editing.h"

#include "ascii_text.h"
#include "field_rules.h"
#include "option_value.h"

namespace vendix {

namespace {

// This is the inverse of ValueEntries: {"S","M"} gives "S;M", and an empty vector gives "", so
// removing the only entry leaves an empty value list.
std::string Join(const std::vector<std::string_view>& entries) {
  std::string text;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) text += ';';
    text += entries[i];
  }
  return text;
}

// An unknown type name gives nullopt, which compares unequal to both kinds, so that type takes
// modifiers.
bool TakesBareValues(std::string_view typeName) {
  const auto kind = KindOfType(typeName);
  return kind == OptionKind::MultiLine || kind == OptionKind::Hidden;
}

std::string BuildEntry(const OptionValueInput& input, std::string_view typeName) {
  // The cart writes these values into the tag as they stand: a modifier would become part of it.
  if (TakesBareValues(typeName)) return input.value;
  // All other types get the label together with the part number, price and weight modifiers.
  return vendix::BuildEntry(input.value, input.partNo, input.price, input.weight);
}

}  // namespace

std::string MultiLineInstructions() {
  return "With a Multi-Line Text Box you need to add exactly 2 options.\r\n"
         "The first Option Value is the Number of Colums you want the Text Area to take.\r\n"
         "The second Option Value should be how many rows you want to show.\r\n"
         "If I wanted a text area that was 20 colums across and 3 rows down,\r\n"
         "my first option value I added would be 20, the second would be 3.";
}

std::string HiddenInstructions() {
  return "Hidden options are for sending information to the cart that you want to collect,\r\n"
         "but you do not want the user to see.  An example would be the address of the page\r\n"
         "that the user is ordering this product from. Only One Option Value should be added, and its\r\n"
         "value should be the exact information you want to send.\r\n"
         "Example:  If I wanted to send the page I was ordering from, my option Name might be \"PageFrom\",\r\n"
         "and the Option Value would be \"/Carproducts.html\".";
}

std::optional<NewOptionProblem> CheckNewOption(const OptionList& options, std::string_view name) {
  // The order decides the message: a full list is reported even when the name is also bad or
  // already used.
  if (options.size() >= kMaxOptions) return NewOptionProblem::TooMany;
  if (!IsValidOptionName(name)) return NewOptionProblem::BadName;
  if (FindOption(options, name)) return NewOptionProblem::Duplicate;
  return std::nullopt;
}

std::optional<std::string> TypeChoiceDropsValues(const OptionTypeClass& option, std::string_view chosenType) {
  // An empty list loses nothing, and choosing the current type again (in any case) is no change.
  if (option.OptionValue.empty() || IEquals(option.OptionType, chosenType)) return std::nullopt;
  const auto kind = KindOfType(chosenType);
  // A list that already contains "Yes" is kept, so "Yes:price=+2;No" asks nothing while "Red;Blue"
  // asks before being replaced.
  if (kind == OptionKind::CheckBox && !IContains(option.OptionValue, "Yes"))
    return "A Check Box has the values Yes and No: the values of " + option.OptionName +
           " will be replaced.\r\nChange the type to Check Box?";
  // A text box always drops every value, so it always asks.
  if (kind == OptionKind::TextBox)
    return "The shopper fills in a Text Box: the values of " + option.OptionName +
           " will be removed.\r\nChange the type to Text Box?";
  // Drop-down, radio, multi-line, hidden and unknown types keep their values as they stand.
  return std::nullopt;
}

TypeChoiceEffect ChooseType(OptionTypeClass& option, std::string_view chosenType) {
  // Choosing the type the option has (the list showing a selected option) is no change.
  const bool changed = !IEquals(option.OptionType, chosenType);
  option.OptionType = std::string(chosenType);
  TypeChoiceEffect effect;
  const auto kind = KindOfType(chosenType);
  // The type is stored as given even when it names no known kind; such a type gets no value rule.
  if (!kind) return effect;
  switch (*kind) {
    case OptionKind::CheckBox:
      // This is the same "Yes" test as in TypeChoiceDropsValues, so only a list the question
      // warned about is replaced.
      if (!IContains(option.OptionValue, "Yes")) option.OptionValue = "Yes;No";
      effect.refresh = true;
      break;
    case OptionKind::TextBox:
      option.OptionValue.clear();
      effect.refresh = true;
      break;
    case OptionKind::MultiLine:
      // The instructions show on a change of type, or when the type is chosen again while the list
      // has no ';' and so fewer than two entries.
      if (changed || option.OptionValue.find(';') == npos)
        effect.notice = TypeChoiceEffect::Notice::MultiLineInstructions;
      break;
    case OptionKind::Hidden:
      if (changed || option.OptionValue.empty()) effect.notice = TypeChoiceEffect::Notice::HiddenInstructions;
      break;
    case OptionKind::DropDown:
    case OptionKind::Radio:
      break;
  }
  return effect;
}

std::vector<std::string_view> ValueEntries(std::string_view optionValue) {
  // Without this, splitting "" would give one empty entry; here "" has none, while "a;" has two,
  // "a" and "".
  if (optionValue.empty()) return {};
  return SplitKeepEmpty(optionValue, ';');
}

std::string RemoveEntry(std::string_view optionValue, std::size_t index) {
  std::vector<std::string_view> entries = ValueEntries(optionValue);
  // An out-of-range index gives back an unchanged copy of the text.
  if (index >= entries.size()) return std::string(optionValue);
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
  return Join(entries);
}

std::string ReplaceEntry(std::string_view optionValue, std::size_t index, std::string_view entry) {
  std::vector<std::string_view> entries = ValueEntries(optionValue);
  if (index >= entries.size()) return std::string(optionValue);
  // The views point into optionValue and entry; both must stay alive until Join copies them.
  entries[index] = entry;
  return Join(entries);
}

bool HasEntryLabel(std::string_view optionValue, std::string_view label, std::optional<std::size_t> except) {
  const std::vector<std::string_view> entries = ValueEntries(optionValue);
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (i != except && IEquals(EntryLabel(entries[i]), label)) return true;
  return false;
}

OptionValueInput InputFromEntry(std::string_view entry) {
  EntryModifiers mods = ParseModifiers(entry);
  return {std::string(EntryLabel(entry)), std::move(mods.partNo), std::move(mods.price), std::move(mods.weight)};
}

// The full-type problems come up before the dialog opens and have no field to refocus. Part-number
// problems go to that field; all others go to the value field.
std::optional<ValueField> FaultyField(ValueProblem problem) {
  switch (problem) {
    case ValueProblem::BadPartNo: return ValueField::PartNo;
    case ValueProblem::MultiLineFull:
    case ValueProblem::HiddenFull: return std::nullopt;
    case ValueProblem::BadLabel:
    case ValueProblem::Duplicate:
    case ValueProblem::EmptyValue:
    case ValueProblem::NotWholeNumber: break;
  }
  return ValueField::Value;
}

ValueProblemText DescribeValueProblem(ValueProblem problem, bool editing) {
  switch (problem) {
    // Adding and editing use different wording, and for part numbers a different title as well.
    case ValueProblem::BadLabel: return {kOptionErrorTitle, editing ? kEditBadLabelMessage : kAddBadLabelMessage};
    case ValueProblem::BadPartNo:
      return editing ? ValueProblemText{kPartNoErrorTitle, kEditBadPartNoMessage}
                     : ValueProblemText{kOptionErrorTitle, kAddBadPartNoMessage};
    // The empty title makes the caller show the application title.
    case ValueProblem::Duplicate: return {{}, kDuplicateValueMessage};
    case ValueProblem::EmptyValue: return {kOptionErrorTitle, kEmptyValueMessage};
    case ValueProblem::NotWholeNumber: return {kOptionErrorTitle, kMultiLineNumberMessage};
    case ValueProblem::MultiLineFull: return {kOptionErrorTitle, kMultiLineFullMessage};
    // HiddenFull falls through to the return after the switch.
    case ValueProblem::HiddenFull: break;
  }
  return {kOptionErrorTitle, kHiddenFullMessage};
}

std::optional<ValueProblem> CheckRoomForValue(const OptionTypeClass& option) {
  const auto kind = KindOfType(option.OptionType);
  const std::size_t count = ValueEntries(option.OptionValue).size();
  // This counts the existing entries: "29;3" has two, so a multi-line box is full, and a hidden
  // option is full with any one entry.
  if (kind == OptionKind::MultiLine && count >= 2) return ValueProblem::MultiLineFull;
  if (kind == OptionKind::Hidden && count >= 1) return ValueProblem::HiddenFull;
  return std::nullopt;
}

std::optional<ValueProblem> CheckValueInput(const OptionValueInput& input, std::string_view typeName) {
  if (input.value.empty()) return ValueProblem::EmptyValue;
  if (!IsValidValueLabel(input.value)) return ValueProblem::BadLabel;
  // The part number is checked only for types that write modifiers; bare types never store it.
  if (!TakesBareValues(typeName) && !IsValidOptionPartNo(input.partNo)) return ValueProblem::BadPartNo;
  // For example, "20" passes while "20.5" or "-3" gives NotWholeNumber. The label test runs first,
  // so "2:0" reports BadLabel.
  if (KindOfType(typeName) == OptionKind::MultiLine && !IsWholeNumber(input.value)) return ValueProblem::NotWholeNumber;
  return std::nullopt;
}

std::optional<ValueProblem> AddValue(OptionTypeClass& option, const OptionValueInput& input) {
  if (auto problem = CheckValueInput(input, option.OptionType)) return problem;
  if (auto full = CheckRoomForValue(option)) return full;
  // The first entry needs neither a duplicate test nor a separator.
  if (option.OptionValue.empty()) {
    option.OptionValue = BuildEntry(input, option.OptionType);
    return std::nullopt;
  }
  // The duplicate test comes after the room test, so a full hidden option reports HiddenFull
  // rather than Duplicate.
  if (HasEntryLabel(option.OptionValue, input.value)) return ValueProblem::Duplicate;
  option.OptionValue += ';';
  option.OptionValue += BuildEntry(input, option.OptionType);
  return std::nullopt;
}

std::optional<ValueProblem> EditValue(OptionTypeClass& option, std::size_t index, const OptionValueInput& input) {
  if (auto problem = CheckValueInput(input, option.OptionType)) return problem;
  // Two entries with one label would post a choice that names two prices.
  if (HasEntryLabel(option.OptionValue, input.value, index)) return ValueProblem::Duplicate;
  // There is no room check here, since a replacement keeps the entry count.
  option.OptionValue = ReplaceEntry(option.OptionValue, index, BuildEntry(input, option.OptionType));
  return std::nullopt;
}

}  // namespace vendix
