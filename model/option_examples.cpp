/*
 * Builds one sample option for each OptionKind, with values written in the value-list format of
 * ';'-separated entries. An entry is a label, then ':' and comma-separated modifiers. AddExample
 * appends a sample unless the list is at its limit or the name is already used.
 */
#include "option_examples.h"

#include <string>

namespace vendix {

OptionTypeClass ExampleOption(OptionKind kind) {
  OptionTypeClass option;
  option.OptionType = std::string(TypeName(kind));
  // Each sample fits its type's rules: the check box's list contains Yes, the text box has no
  // values, the multi-line box has two whole numbers and the hidden option has one value.
  switch (kind) {
    case OptionKind::DropDown:
      option.OptionName = "Size";
      option.OptionValue =
          "S:partno=A21b,price=12,weight=5;M:partno=A21c,price=12,weight=5;L:partno=A21e,price=12,weight=5;"
          "XL:partno=A21f,price=12,weight=5;XXL:partno=A21g,price=13,weight=6";
      break;
    case OptionKind::Radio:
      option.OptionName = "Color";
      option.OptionValue = "Red:partno=B631a;Blue:partno=B631b;Green:partno=B631c";
      break;
    case OptionKind::CheckBox:
      option.OptionName = "Gift Wrapped";
      option.OptionValue = "Yes:price=+2;No";
      break;
    case OptionKind::TextBox:
      option.OptionName = "Name On Back";
      break;
    case OptionKind::MultiLine:
      option.OptionName = "Greeting Card Message";
      option.OptionValue = "29;3";  // 29 columns, 3 rows
      break;
    case OptionKind::Hidden:
      option.OptionName = "Web Reference";
      option.OptionValue = std::string(kExampleHiddenValue);
      break;
  }
  return option;
}

std::optional<ExampleProblem> AddExample(OptionList& options, OptionKind kind) {
  // The example is built first so that its name can be looked up; since the limit is tested first,
  // a full list reports TooMany.
  OptionTypeClass example = ExampleOption(kind);
  if (options.size() >= kMaxOptions) return ExampleProblem::TooMany;
  if (FindOption(options, example.OptionName)) return ExampleProblem::Exists;
  options.push_back(std::move(example));
  return std::nullopt;
}

}  // namespace vendix
