#pragma once
// The example generator's catalogue: one ready-made option per type, so that the shop owner can
// see how each type looks in a form and in the cart.
#include <optional>
#include <string_view>

#include "option_type.h"

// The value the hidden example sends: a web site's host name, a setting of the build
// (-DVENDIX_EXAMPLE_HIDDEN_VALUE=...); the default lies on a reserved domain.
#ifndef VENDIX_EXAMPLE_HIDDEN_VALUE
#define VENDIX_EXAMPLE_HIDDEN_VALUE "www.example.com"
#endif

namespace vendix {

inline constexpr std::string_view kExampleHiddenValue = VENDIX_EXAMPLE_HIDDEN_VALUE;
inline constexpr std::string_view kExampleExistsMessage = "Example Already Exist";

/// The ready-made option of a type.
OptionTypeClass ExampleOption(OptionKind kind);

/// Why the example generator adds nothing.
enum class ExampleProblem { TooMany, Exists };
/// Appends the example of `kind` unless the list is full or an option has its name (any case).
std::optional<ExampleProblem> AddExample(OptionList& options, OptionKind kind);

}  // namespace vendix
