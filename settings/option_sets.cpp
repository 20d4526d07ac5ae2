/*
 * Converts an option to and from its stored text and keeps named option sets in the option-sets
 * section of the settings store. Reading lists the section and decodes each value, dropping any
 * that fail. Find scans that list. Save, Rename and Delete pass single-key operations to the store
 * after checking the names.
 */
#include "settings/option_sets.h"

#include <charconv>

#include "model/ascii_text.h"
#include "settings/settings_keys.h"

namespace vendix {

std::string EncodeOptionSet(const OptionTypeClass& option) {
  std::string text = option.OptionType;
  text += ';';
  text += std::to_string(option.OptionName.size());
  text += ';';
  text += option.OptionName;
  text += ';';
  text += option.OptionValue;
  return text;
}

std::optional<OptionTypeClass> DecodeOptionSet(std::string_view text) {
  const std::size_t typeEnd = text.find(';');
  // The type is the text up to the first ';' and must be one that KindOfType accepts, so a type
  // holding ';' cannot be read back.
  if (typeEnd == std::string_view::npos || !KindOfType(text.substr(0, typeEnd))) return std::nullopt;
  const std::string_view rest = text.substr(typeEnd + 1);
  std::size_t length = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), length);
  const std::size_t at = static_cast<std::size_t>(end - rest.data());
  // at == 0 rejects a missing number, and the byte after the number must be ';'; for "Radio
  // Buttons;5;Sizes;S;M", rest is "5;Sizes;S;M", length is 5 and at is 1.
  if (error != std::errc() || at == 0 || at >= rest.size() || rest[at] != ';') return std::nullopt;
  const std::string_view tail = rest.substr(at + 1);
  // The name is cut by length, not by searching, so it may hold ';'. For a tail of "Sizes;S;M"
  // with length 5, tail[5] is ';', giving the name "Sizes" and the values "S;M".
  if (tail.size() <= length || tail[length] != ';') return std::nullopt;
  return OptionTypeClass{std::string(tail.substr(0, length)), std::string(tail.substr(length + 1)),
                         std::string(text.substr(0, typeEnd))};
}

std::vector<OptionSet> ReadOptionSets(SettingsStore& store) {
  std::vector<OptionSet> sets;
  // Sets keep the store's listing order, and each key becomes a set's name.
  for (SettingEntry& entry : store.ListSection(kSettingsApplication, kOptionSetsSection))
    if (auto option = DecodeOptionSet(entry.value)) sets.push_back({std::move(entry.key), std::move(*option)});
  return sets;
}

std::optional<OptionSet> FindOptionSet(SettingsStore& store, std::string_view name) {
  // IEquals makes "sizes" find a set saved as "Sizes"; the first match in listing order is
  // returned.
  for (OptionSet& set : ReadOptionSets(store))
    if (IEquals(set.name, name)) return std::move(set);
  return std::nullopt;
}

StoreStatus SaveOptionSet(SettingsStore& store, std::string_view name, const OptionTypeClass& option) {
  if (name.empty()) return StoreStatus::BadInput(std::string(kOptionSetNameMessage));
  return store.WriteSetting(kSettingsApplication, kOptionSetsSection, name, EncodeOptionSet(option));
}

StoreStatus RenameOptionSet(SettingsStore& store, std::string_view from, std::string_view to) {
  if (to.empty()) return StoreStatus::BadInput(std::string(kOptionSetNameMessage));
  if (!FindOptionSet(store, from)) return StoreStatus::BadInput(std::string(kOptionSetMissingMessage));
  // A rename that only changes case skips the exists check, because the set it would find is the
  // one being renamed.
  if (!IEquals(from, to) && FindOptionSet(store, to)) return StoreStatus::BadInput(std::string(kOptionSetExistsMessage));
  // Checked again under the store's lock: another process may have saved or renamed meanwhile.
  return store.RenameSetting(kSettingsApplication, kOptionSetsSection, from, to);
}

StoreStatus DeleteOptionSet(SettingsStore& store, std::string_view name) {
  return store.RemoveSetting(kSettingsApplication, kOptionSetsSection, name);
}

}  // namespace vendix
