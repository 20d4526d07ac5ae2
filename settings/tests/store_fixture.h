/*
 * Each test gets a fresh SettingsStore for "/cfg/Vendix.ini" built on the io member's services,
 * plus a CurrentSettings. Store writes to kSettingsApplication, Main reads kMainSection, and
 * Values collects a section's entry values in listing order.
 */
#pragma once
// An in-memory store and the helpers the settings tests read and write it with.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "settings/current_settings.h"
#include "settings/memory_store_io.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"

namespace vendix::testing {

using Strings = std::vector<std::string>;

class StoreFixture : public ::testing::Test {
 protected:
  void Store(std::string_view section, std::string_view key, std::string_view value) {
    // An ASSERT inside a helper returns only from the helper, so the calling test goes on after a
    // failed write.
    ASSERT_TRUE(store.WriteSetting(kSettingsApplication, section, key, value).ok());
  }
  // "<absent>" lets a test tell a missing key from an empty value.
  std::string Main(std::string_view key) { return store.ReadSetting(kSettingsApplication, kMainSection, key, "<absent>"); }
  Strings Values(std::string_view section) {
    Strings values;
    for (const SettingEntry& entry : store.ListSection(kSettingsApplication, section)) values.push_back(entry.value);
    return values;
  }

  MemoryStoreServices io;
  // io is declared first because members are built in declaration order and this initializer calls
  // io.services().
  SettingsStore store{"/cfg/Vendix.ini", "Vendix", io.services()};
  CurrentSettings current;
};

}  // namespace vendix::testing
