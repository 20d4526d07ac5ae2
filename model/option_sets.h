#pragma once
// Option sets: an option saved under a name of the owner's, added again to any product.
#include <optional>

#include "model/option_editing.h"

namespace vendix {

/// Adds `saved` at the end of `options` as a new option, under the same checks as an option
/// added by hand: the 20-option limit, the name's characters, a name already used (ignoring case).
std::optional<NewOptionProblem> AddOptionFromSet(OptionList& options, const OptionTypeClass& saved);

}  // namespace vendix
