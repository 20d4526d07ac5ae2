/*
 * Exercises the option-set functions over a store fixture. It covers saving, reading back through
 * a second store on the same files, case-insensitive lookup, replacing, renaming, deleting and
 * decoding single entries. Names returns the set names in the order ReadOptionSets yields them,
 * which the tests use to check that each change keeps that order.
 */
#include "settings/option_sets.h"

#include <gtest/gtest.h>

#include "store_fixture.h"

namespace vendix {
namespace {

using testing::StoreFixture;

class OptionSetsTest : public StoreFixture {
 protected:
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const OptionSet& set : ReadOptionSets(store)) names.push_back(set.name);
    return names;
  }
};

TEST_F(OptionSetsTest, AnyBytesComeBackInAnotherProcessesStore) {
  // Names and texts hold separators, brackets, backslashes, line breaks and non-ASCII bytes, so
  // the encoding must round-trip any byte.
  const std::vector<OptionSet> sets = {
      {"T-shirt sizes", {"Sizes", "S;M:price=+1;XL:partno=X,price=+2,weight=0.5", "Radio Buttons"}},
      {" [x]=;#\\ ", {"a;b:c=d\r\n", "v=1;\n;\\x41", "Hidden"}},
      {"Gr\xc3\xb6\xc3\x9f" "e \xe9\x01", {"\xe9", "", "Text Box"}},  // non-ASCII, and bytes that are not UTF-8
      {";", {"12;3", "29;3", "multi-line text box"}},
  };
  for (const OptionSet& set : sets) ASSERT_TRUE(SaveOptionSet(store, set.name, set.option).ok()) << set.name;
  // A second store on the same path and services has to read the file rather than share the first
  // store's memory.
  SettingsStore other{"/cfg/Vendix.ini", "Vendix", io.services()};
  EXPECT_EQ(ReadOptionSets(other), sets);
  // Lookup ignores letter case but needs the whole name; a prefix finds nothing.
  EXPECT_EQ(FindOptionSet(other, "t-SHIRT SIZES"), sets[0]);
  EXPECT_EQ(FindOptionSet(other, "T-shirt"), std::nullopt);
  // An empty name is refused as bad input.
  EXPECT_EQ(SaveOptionSet(store, "", sets[0].option).code, StoreStatus::Code::BadInput);
}

TEST_F(OptionSetsTest, ReplaceRenameAndDeleteKeepTheOrder) {
  for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(SaveOptionSet(store, name, {name, "1", "Hidden"}).ok());
  // Saving under "b" replaces set "B" in its place rather than adding a fourth; the name keeps its
  // stored spelling "B".
  ASSERT_TRUE(SaveOptionSet(store, "b", {"New", "2", "Hidden"}).ok());
  ASSERT_TRUE(RenameOptionSet(store, "a", "Z").ok());
  ASSERT_TRUE(RenameOptionSet(store, "c", "c").ok());  // a change of case only
  // Every rename keeps the set's position; the case-only rename changes the stored spelling to
  // "c".
  EXPECT_EQ(Names(), (std::vector<std::string>{"Z", "B", "c"}));
  EXPECT_EQ(FindOptionSet(store, "B")->option.OptionName, "New");
  EXPECT_EQ(FindOptionSet(store, "Z")->option.OptionName, "A");

  // A rename onto a name that matches another set apart from case is refused with the exists
  // message.
  EXPECT_EQ(RenameOptionSet(store, "Z", "b").message, kOptionSetExistsMessage);
  EXPECT_EQ(RenameOptionSet(store, "Q", "R").message, kOptionSetMissingMessage);
  EXPECT_EQ(RenameOptionSet(store, "Z", "").message, kOptionSetNameMessage);
  // The store's own check, for a name another process took after the set's check.
  EXPECT_EQ(store.RenameSetting(kSettingsApplication, kOptionSetsSection, "Z", "B").code, StoreStatus::Code::BadInput);
  // At store level, renaming a key that does not exist is bad input as well.
  EXPECT_EQ(store.RenameSetting(kSettingsApplication, kOptionSetsSection, "Q", "R").code, StoreStatus::Code::BadInput);
  ASSERT_TRUE(DeleteOptionSet(store, "b").ok());
  ASSERT_TRUE(DeleteOptionSet(store, "b").ok());  // already gone
  EXPECT_EQ(Names(), (std::vector<std::string>{"Z", "c"}));
}

TEST_F(OptionSetsTest, EntriesThatDoNotDecodeAreLeftOut) {
  // Each text either lacks a part or has a length that does not match the text after it, and each
  // fails to decode.
  for (const char* text : {"", "Hidden", "Hidden;x;ab;", "Hidden;3;ab;", "Hidden;2;ab", "Hidden;2;abc", "Sizes;1;a;",
                           "Hidden;-1;a;", "Hidden;;a;"})
    EXPECT_EQ(DecodeOptionSet(text), std::nullopt) << text;
  Store(kOptionSetsSection, "Bad", "Hidden;9;x;");
  Store(kOptionSetsSection, "Good", "Hidden;2;ab;");
  // The undecodable entry is skipped without failing the read; only the good one comes back, with
  // option name "ab" and an empty list.
  EXPECT_EQ(ReadOptionSets(store), (std::vector<OptionSet>{{"Good", {"ab", "", "Hidden"}}}));
}

}  // namespace
}  // namespace vendix
