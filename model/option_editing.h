#pragma once
// The option editor's rules on one product's option list: adding options, the type rules, and
// adding, editing and deleting the entries of an option's value list. The editor window only
// shows the texts and asks the questions; every decision is made here.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "option_type.h"

namespace vendix {

inline constexpr std::string_view kTooManyOptionsMessage = "Vendix Only Supports 20 Options per Item";
inline constexpr std::string_view kNewOptionPrompt = "Enter New Option Name";
inline constexpr std::string_view kBadOptionNameMessage =
    "You can not use colons, semi-colons, commas, or extra spaces in Option Names";
inline constexpr std::string_view kBadOptionNameTitle = "Option Name Error";
inline constexpr std::string_view kDuplicateOptionMessage = "Option Name Already Exist";
inline constexpr std::string_view kTextBoxValueMessage =
    "You can not add option values to a text Box.  The shopper will fill in the value.";
inline constexpr std::string_view kOptionErrorTitle = "Option Error";
inline constexpr std::string_view kAddBadLabelMessage =
    "Please do not user colons, semi-colons, commas, or extra spaces in Option Value";
inline constexpr std::string_view kAddBadPartNoMessage = "Please do not user colons, semi-colons, or commas in PartNo";
inline constexpr std::string_view kEditBadLabelMessage =
    "Please do not use colons, semi-colons, commas, or extra spaces in an Option Value";
inline constexpr std::string_view kEditBadPartNoMessage = "Please do not use colons, semi-colons, or commas in Part Number";
inline constexpr std::string_view kPartNoErrorTitle = "PartNo Error";
inline constexpr std::string_view kDuplicateValueMessage = "Value Already Exist, could not add to Option.";
inline constexpr std::string_view kEmptyValueMessage =
    "Please enter the Option Value that the price, part number or weight belongs to.";
inline constexpr std::string_view kMultiLineNumberMessage =
    "Please enter a whole number of colums or rows as the Option Value of a Multi-line Text Box";
inline constexpr std::string_view kMultiLineFullMessage =
    "A Multi-line Text Box takes exactly 2 Option Values: the colums and the rows.";
inline constexpr std::string_view kHiddenFullMessage = "A Hidden option takes only One Option Value.";
inline constexpr std::string_view kCheckBoxNoMessage = "There are no options assiciated with the No value of a checkbox.";

/// Shown when an option becomes a multi-line text box with fewer than two values.
std::string MultiLineInstructions();
/// Shown when an option becomes hidden without a value.
std::string HiddenInstructions();

/// Why a new option name is refused.
enum class NewOptionProblem { TooMany, BadName, Duplicate };
/// Checks a name for a new option: the limit first, then the characters, then the names in use.
std::optional<NewOptionProblem> CheckNewOption(const OptionList& options, std::string_view name);

/// What the editor does after a type was chosen for an option.
struct TypeChoiceEffect {
  bool refresh = false;  ///< show the option again (its values may have changed)
  enum class Notice { None, MultiLineInstructions, HiddenInstructions } notice = Notice::None;
};
/// The question to ask before `chosenType` replaces or empties the option's values (a check
/// box's "Yes;No", a text box's none); nullopt when no value would be lost.
std::optional<std::string> TypeChoiceDropsValues(const OptionTypeClass& option, std::string_view chosenType);
/// Stores `chosenType` in the option and applies the type's rule to its value list.
TypeChoiceEffect ChooseType(OptionTypeClass& option, std::string_view chosenType);

/// The entries of a value list; an empty text has none, otherwise every ";" separates two.
std::vector<std::string_view> ValueEntries(std::string_view optionValue);
/// The value list without its entry at `index` (0-based); the list unchanged when out of range.
std::string RemoveEntry(std::string_view optionValue, std::size_t index);
/// The value list with the entry at `index` replaced by `entry`.
std::string ReplaceEntry(std::string_view optionValue, std::size_t index, std::string_view entry);
/// True when an entry other than the one at `except` has the label `label` (ignoring case).
bool HasEntryLabel(std::string_view optionValue, std::string_view label,
                   std::optional<std::size_t> except = std::nullopt);

/// The option value dialog's four fields.
struct OptionValueInput {
  std::string value;
  std::string partNo;
  std::string price;
  std::string weight;
};

/// The dialog's fields for an existing entry: its label and the texts of its modifiers.
OptionValueInput InputFromEntry(std::string_view entry);

/// Why a typed value is refused.
enum class ValueProblem {
  BadLabel,
  BadPartNo,
  Duplicate,
  EmptyValue,      ///< a price, part number or weight without the value it belongs to
  NotWholeNumber,  ///< a multi-line text box's size
  MultiLineFull,   ///< a multi-line text box has its 2 values
  HiddenFull,      ///< a hidden option has its one value
};
/// The dialog field a refused value is typed again in.
enum class ValueField { Value, PartNo };
std::optional<ValueField> FaultyField(ValueProblem problem);
/// The message for a refused value (`editing`: an existing entry was changed) and its title:
/// empty for the application title.
struct ValueProblemText {
  std::string_view title;
  std::string_view message;
};
ValueProblemText DescribeValueProblem(ValueProblem problem, bool editing);

/// MultiLineFull or HiddenFull when the option's type takes no further value (checked before the dialog opens).
std::optional<ValueProblem> CheckRoomForValue(const OptionTypeClass& option);
/// The checks of one typed value for an option of `typeName`: an empty value, the label, the
/// part number, and a multi-line text box's whole numbers.
std::optional<ValueProblem> CheckValueInput(const OptionValueInput& input, std::string_view typeName = {});

/// Adds a checked value to the option: the first entry, or a new last entry unless its label is
/// listed already (then nothing changes and Duplicate comes back) or the type takes no more.
/// A multi-line text box's and a hidden option's values are bare: no price, part number or weight.
std::optional<ValueProblem> AddValue(OptionTypeClass& option, const OptionValueInput& input);
/// Replaces the entry at `index` by the checked input, refusing a label that another entry has.
std::optional<ValueProblem> EditValue(OptionTypeClass& option, std::size_t index, const OptionValueInput& input);

}  // namespace vendix
