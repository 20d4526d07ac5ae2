#pragma once
// Option sets in the settings store: an option (name, type, values with modifiers) kept under a
// name of the owner's, seen by every process of the user. One key per set in its own section:
//
//   [HTMLFormWizard\OptionSets]
//   T-shirt sizes=Radio Buttons;5;Sizes;S;M:price=+1;XL:price=+2
//
// The value is the type, ";", the byte length of the option's name in decimal, ";", the name,
// ";" and the value list: the length lets a name hold any byte, and the store's escapes carry
// line ends and bytes that are not UTF-8. Set names compare ignoring ASCII case, as keys do.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/option_type.h"
#include "settings/settings_store.h"

namespace vendix {

inline constexpr std::string_view kOptionSetsSection = "HTMLFormWizard\\OptionSets";
inline constexpr std::string_view kOptionSetNameMessage = "Please enter a name for the option set.";
inline constexpr std::string_view kOptionSetExistsMessage = "An option set of that name already exists.";
inline constexpr std::string_view kOptionSetMissingMessage = "There is no option set of that name.";

struct OptionSet {
  std::string name;
  OptionTypeClass option;

  bool operator==(const OptionSet&) const = default;
};

std::string EncodeOptionSet(const OptionTypeClass& option);
/// nullopt for a text that is not an encoded option of one of the six types.
std::optional<OptionTypeClass> DecodeOptionSet(std::string_view text);

/// Every stored set in the order they were first saved; entries that do not decode are left out.
std::vector<OptionSet> ReadOptionSets(SettingsStore& store);
/// The set named `name` (ignoring case), or nullopt.
std::optional<OptionSet> FindOptionSet(SettingsStore& store, std::string_view name);
/// Saves `option` as the set `name`: a new set at the end, or the set of that name replaced in
/// place. BadInput with kOptionSetNameMessage for an empty name.
StoreStatus SaveOptionSet(SettingsStore& store, std::string_view name, const OptionTypeClass& option);
/// BadInput with the message for the user when `to` is empty, `from` is absent or another set
/// is named `to`.
StoreStatus RenameOptionSet(SettingsStore& store, std::string_view from, std::string_view to);
StoreStatus DeleteOptionSet(SettingsStore& store, std::string_view name);

}  // namespace vendix
