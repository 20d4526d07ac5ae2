#pragma once
// The two history lists (client codes, CGI directories). Each entry's key is its text, and keys
// compare ignoring case; a client code may be case-sensitive at the cart, so a spelling that
// differs only in case gets a key of its own instead of overwriting the one listed.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_document.h"
#include "settings/settings_store.h"

namespace vendix {

/// The key under which `text` joins a list holding `entries`: the text itself, or the text with
/// " #2", " #3", ... when another spelling owns that key. nullopt when `text` is listed as it stands.
std::optional<std::string> HistoryKey(const std::vector<SettingEntry>& entries, std::string_view text);

/// History entries to write as part of one group.
class HistoryWrites {
 public:
  explicit HistoryWrites(SettingsStore& store) : store_(store) {}
  HistoryWrites(const HistoryWrites&) = delete;
  HistoryWrites& operator=(const HistoryWrites&) = delete;

  /// Adds `text` to the list `section` unless it is there already, as stored or added here.
  void Add(std::string_view section, std::string_view text);
  /// Appends the writes, in the order added, to `writes`; they point into this object.
  void AppendTo(std::vector<SettingWrite>& writes) const;

 private:
  struct Pending {
    std::string_view section;
    SettingEntry entry;
  };
  SettingsStore& store_;
  std::deque<Pending> pending_;  // a deque keeps the texts the writes point at in place
};

}  // namespace vendix
