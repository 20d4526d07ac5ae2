/*
 * Adds a copy of a saved option to a product after the same checks that a hand-added option's name
 * goes through.
 */
#include "model/option_sets.h"

namespace vendix {

std::optional<NewOptionProblem> AddOptionFromSet(OptionList& options, const OptionTypeClass& saved) {
  if (auto problem = CheckNewOption(options, saved.OptionName)) return problem;
  options.push_back(saved);
  return std::nullopt;
}

}  // namespace vendix
