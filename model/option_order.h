#pragma once
// Renaming an option and moving options and values within a product. The order is the form's
// order: an option's position gives its field numbers p<N> and t<N>, a value's its place in the list.
#include <cstddef>
#include <optional>
#include <string_view>

#include "model/option_editing.h"

namespace vendix {

/// Renames the option at `index` under the rules for a new option's name, the option itself not
/// counting as a duplicate (so only the case of its name may change). An empty name is BadName;
/// the window treats an empty answer as Cancel before calling this.
std::optional<NewOptionProblem> RenameOption(OptionList& options, std::size_t index, std::string_view newName);

enum class MoveDirection { Up, Down };

/// Moves the option at `index` one place; its new index, or nullopt when it cannot move there.
std::optional<std::size_t> MoveOption(OptionList& options, std::size_t index, MoveDirection direction);

/// Moves the value entry at `index` one place within the option's value list; its new index, or
/// nullopt when it cannot move there. A check box keeps "Yes;No" as it is.
std::optional<std::size_t> MoveValue(OptionTypeClass& option, std::size_t index, MoveDirection direction);

}  // namespace vendix
