/*
 * Turns the table of main-section keys into typed reads and writes over a SettingsStore. It finds
 * keys by name ignoring ASCII case, parses Flag and Single text strictly, and formats Single
 * values in fixed notation. Every read goes through ReadMainText, which asks the store under
 * kSettingsApplication and kMainSection with the key's default. The typed readers parse that text
 * and, when it does not parse, parse the default instead, then fall back to zero.
 */
#include "settings/settings_keys.h"

#include <charconv>
#include <cmath>

#include "model/ascii_text.h"
#include "settings/settings_store.h"

namespace vendix {

// Linear search of the table; the pointer returned points into kMainKeys, which has static
// storage.
const SettingKey* FindMainKey(std::string_view name) {
  for (const SettingKey& key : kMainKeys)
    if (IEquals(key.name, name)) return &key;
  return nullptr;
}

std::optional<int> ParseFlag(std::string_view text) {
  text = TrimBlanks(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: for "1x" from_chars stops after "1", so end falls short
  // and the result is nullopt.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Numbers that parse but are not flags, such as "2" or "-1", are refused too.
  if (value != 0 && value != 1) return std::nullopt;
  return value;
}

std::optional<float> ParseSingle(std::string_view text) {
  text = TrimBlanks(text);
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // isfinite refuses "inf" and "nan", which from_chars accepts as floats.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string FormatSingle(float value) {
  if (value == 0) return "0";  // no "-0"
  char buffer[64];
  // Fixed format with no precision gives the shortest digits that read back exactly, for example
  // 20.5f as "20.5" and 1e10f as "10000000000".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

bool IsValidSetting(const SettingKey& key, std::string_view text) {
  switch (key.kind) {
    case SettingKind::Text: return true;
    case SettingKind::Flag: return ParseFlag(text).has_value();
    case SettingKind::Single: return ParseSingle(text).has_value();
  }
  // Reached only for a kind value outside the enumerators.
  return false;
}

std::string ReadMainText(SettingsStore& store, const SettingKey& key) {
  return store.ReadSetting(kSettingsApplication, kMainSection, key.name, key.defaultValue);
}

int ReadMainFlag(SettingsStore& store, const SettingKey& key) {
  if (auto value = ParseFlag(ReadMainText(store, key))) return *value;
  // Stored text that is not a flag, such as "yes", falls back to the key's default; value_or(0)
  // covers a default that is not a flag itself.
  return ParseFlag(key.defaultValue).value_or(0);
}

float ReadMainSingle(SettingsStore& store, const SettingKey& key) {
  if (auto value = ParseSingle(ReadMainText(store, key))) return *value;
  return ParseSingle(key.defaultValue).value_or(0);
}

StoreStatus WriteMain(SettingsStore& store, const SettingKey& key, std::string_view value) {
  return store.WriteSetting(kSettingsApplication, kMainSection, key.name, value);
}

}  // namespace vendix
