/*
 * Reorders and renames a product's options, and reorders the entries of one option's value list. A
 * move swaps an item with the neighbour that Neighbour finds, which refuses the first item going
 * up, the last going down and any index out of range. A rename reuses the new-option check against
 * a copy of the list without the renamed option.
 */
#include "model/option_order.h"

#include <utility>

namespace vendix {

namespace {

std::optional<std::size_t> Neighbour(std::size_t index, std::size_t size, MoveDirection direction) {
  if (index >= size) return std::nullopt;
  if (direction == MoveDirection::Up) return index == 0 ? std::nullopt : std::optional(index - 1);
  return index + 1 >= size ? std::nullopt : std::optional(index + 1);
}

}  // namespace

std::optional<NewOptionProblem> RenameOption(OptionList& options, std::size_t index, std::string_view newName) {
  if (index >= options.size()) return std::nullopt;
  if (newName.empty()) return NewOptionProblem::BadName;
  // The same check as a new option's, against the other options only: fewer than the limit.
  OptionList others;
  // Since index is less than the size, the size is at least 1 and size - 1 does not wrap. The copy
  // holds only names, which is all CheckNewOption reads, and leaving the option out lets its own
  // name pass in any case.
  others.reserve(options.size() - 1);
  for (std::size_t i = 0; i < options.size(); ++i)
    if (i != index) others.push_back({options[i].OptionName, {}, {}});
  if (auto problem = CheckNewOption(others, newName)) return problem;
  options[index].OptionName = std::string(newName);
  return std::nullopt;
}

std::optional<std::size_t> MoveOption(OptionList& options, std::size_t index, MoveDirection direction) {
  const auto to = Neighbour(index, options.size(), direction);
  if (to) std::swap(options[index], options[*to]);
  return to;
}

std::optional<std::size_t> MoveValue(OptionTypeClass& option, std::size_t index, MoveDirection direction) {
  if (KindOfType(option.OptionType) == OptionKind::CheckBox) return std::nullopt;
  std::vector<std::string_view> entries = ValueEntries(option.OptionValue);
  const auto to = Neighbour(index, entries.size(), direction);
  if (!to) return std::nullopt;
  const std::string moved(entries[index]);
  const std::string other(entries[*to]);
  // Two ReplaceEntry passes swap the entries: moving index 0 down in "S;M;L" first gives "M;M;L",
  // then "M;S;L".
  option.OptionValue = ReplaceEntry(ReplaceEntry(option.OptionValue, index, other), *to, moved);
  return to;
}

}  // namespace vendix
