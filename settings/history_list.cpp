/*
 * Picks the key under which a text joins a history list and queues that write, so a text is listed
 * only once per section, even when it is added several times before the store is written.
 */
#include "settings/history_list.h"

#include <algorithm>

#include "model/ascii_text.h"
#include "settings/settings_keys.h"

namespace vendix {

std::optional<std::string> HistoryKey(const std::vector<SettingEntry>& entries, std::string_view text) {
  const auto listed = [&](auto matches) { return std::any_of(entries.begin(), entries.end(), matches); };
  // A value equal byte for byte means the text is already listed, so no write is queued.
  if (listed([&](const SettingEntry& e) { return e.value == text; })) return std::nullopt;
  std::string key(text);
  // Keys compare ignoring case: adding "abc" where "ABC" owns key "ABC" tries "abc", then "abc
  // #2", then "abc #3", until no key matches.
  for (int n = 2; listed([&](const SettingEntry& e) { return IEquals(e.key, key); }); ++n)
    key = std::string(text) + " #" + std::to_string(n);
  return key;
}

void HistoryWrites::Add(std::string_view section, std::string_view text) {
  // Entries queued earlier for this section join the stored ones, so two spellings added before
  // one write still get distinct keys.
  std::vector<SettingEntry> entries = store_.ListSection(kSettingsApplication, section);
  for (const Pending& p : pending_)
    if (p.section == section) entries.push_back(p.entry);
  if (std::optional<std::string> key = HistoryKey(entries, text))
    pending_.push_back({section, {std::move(*key), std::string(text)}});
}

void HistoryWrites::AppendTo(std::vector<SettingWrite>& writes) const {
  for (const Pending& p : pending_) writes.push_back({p.section, p.entry.key, p.entry.value});
}

}  // namespace vendix
