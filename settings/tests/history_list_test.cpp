/*
 * Tests HistoryKey, which picks the key under which a text joins a history section, and
 * HistoryWrites, which gathers history additions into SettingWrite groups for WriteSettings.
 */
#include "settings/history_list.h"

#include <gtest/gtest.h>

#include "store_fixture.h"

namespace vendix {
namespace {

TEST(HistoryKeyTest, KeepsEverySpellingUnderAKeyOfItsOwn) {
  const std::vector<SettingEntry> entries = {{"Demo", "Demo"}, {"demo #2", "DEMO"}, {"/cgi-bin/", "/cgi-bin/"}};
  struct Case {
    const char* text;
    std::optional<std::string> key;
  };
  // A spelling already stored as a value gives nullopt; otherwise the text is its own key, or gets
  // " #n" when taken ignoring case: "demo" clashes with "Demo" and "demo #2", so "demo #3".
  const Case cases[] = {
      {"Demo", std::nullopt},     {"DEMO", std::nullopt},        {"/cgi-bin/", std::nullopt},
      {"shop", "shop"},           {"demo", "demo #3"},           {"/CGI-BIN/", "/CGI-BIN/ #2"},
  };
  for (const Case& c : cases) EXPECT_EQ(HistoryKey(entries, c.text), c.key) << c.text;
}

class HistoryWritesTest : public testing::StoreFixture {};

TEST_F(HistoryWritesTest, ATextAddedTwiceInOneGroupIsWrittenOnce) {
  Store(kCgiDirsSection, "/Scripts/", "/Scripts/");
  HistoryWrites history(store);
  history.Add(kCgiDirsSection, "/cgi-bin/");
  history.Add(kCgiDirsSection, "/cgi-bin/");
  history.Add(kCgiDirsSection, "/scripts/");
  std::vector<SettingWrite> writes;
  history.AppendTo(writes);
  ASSERT_TRUE(store.WriteSettings(kSettingsApplication, writes).ok());
  // "/scripts/" differs in case from the stored "/Scripts/" and is added, while the repeated
  // "/cgi-bin/" is written once.
  EXPECT_EQ(Values(kCgiDirsSection), (testing::Strings{"/Scripts/", "/cgi-bin/", "/scripts/"}));
}

}  // namespace
}  // namespace vendix
