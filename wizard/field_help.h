#pragma once
// The texts of the "?" buttons beside the product detail fields.
#include <optional>
#include <string>
#include <string_view>

namespace vendix::wizard {

inline constexpr int kFirstHelpButton = 2;
inline constexpr int kLastHelpButton = 16;

/// The label of the field the "?" button with that index explains; empty for any other index.
std::string_view FieldHelpLabel(int index);

/// The message of the "?" button with that index (2 to 16), lines joined by CR LF; nullopt for
/// any other index.
std::optional<std::string> FieldHelpText(int index);

}  // namespace vendix::wizard
