#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include "settings/memory_store_io.h"

namespace vendix {
namespace {

const std::filesystem::path kFile = "/home/u/.config/Vendix/Vendix.ini";
constexpr std::string_view kApp = "Vendix";
constexpr std::string_view kMain = "HTMLFormWizard";

class SettingsStoreTest : public ::testing::Test {
 protected:
  SettingsStore MakeStore() {
    return SettingsStore(kFile, "Vendix", io.services(), [this](const SettingsWarning& w) { warnings.push_back(w); });
  }
  std::string File() const { return io.files.Get(kFile).value_or("<none>"); }

  MemoryStoreServices io;
  std::vector<SettingsWarning> warnings;
};

TEST_F(SettingsStoreTest, AbsentFileKeyOrSectionGiveDefaultsAndNothingIsWritten) {
  SettingsStore store = MakeStore();
  EXPECT_EQ(store.ReadSetting(kApp, kMain, "ClientCode", "dflt"), "dflt");
  EXPECT_TRUE(store.ListSection(kApp, "HTMLFormWizard\\ClientCodes").empty());
  // Reads alone never create the file.
  EXPECT_TRUE(io.files.Files().empty());

  ASSERT_TRUE(store.WriteSetting(kApp, kMain, "ClientCode", "shop").ok());
  // Application, section and key names all match regardless of letter case.
  EXPECT_EQ(store.ReadSetting("VENDIX", "htmlformwizard", "CLIENTCODE", ""), "shop");
  EXPECT_EQ(store.ReadSetting(kApp, kMain, "LastCGIDir", "/cgi-bin/"), "/cgi-bin/");
  EXPECT_TRUE(store.ListSection(kApp, "HTMLFormWizard\\CGIDirs").empty());
  EXPECT_EQ(store.ReadSetting("Other", kMain, "ClientCode", "d"), "d");
  // Only the application the store was opened for can be written; a read for another one just
  // returns the default.
  EXPECT_EQ(store.WriteSetting("Other", kMain, "ClientCode", "x").code, StoreStatus::Code::BadInput);
  // The lock is released once the write is done.
  EXPECT_FALSE(io.locks.IsHeld(kFile.string() + ".lock"));
}

TEST_F(SettingsStoreTest, WritesKeepTheFileAndSkipUnchangedValues) {
  io.files.Put(kFile, "; my notes\n[HTMLFormWizard]\nclientcode = old\n\n[Other]\nx=1\n");
  SettingsStore store = MakeStore();
  ASSERT_TRUE(store.WriteSetting(kApp, kMain, "ClientCode", "new").ok());
  ASSERT_TRUE(store.WriteSetting(kApp, kMain, "LastCGIDir", "/s/").ok());
  // The comment, the other section, the key's own spelling and the space before "=" are kept. The
  // new value follows "=" directly, and a new key goes at the end of its section, before the blank
  // line.
  EXPECT_EQ(File(), "; my notes\n[HTMLFormWizard]\nclientcode =new\nLastCGIDir=/s/\n\n[Other]\nx=1\n");
  EXPECT_EQ(io.files.replaceCount, 2);
  ASSERT_TRUE(store.WriteSetting(kApp, kMain, "CLIENTCODE", "new").ok());
  // Writing the same value, even with the key in other case, replaces nothing.
  EXPECT_EQ(io.files.replaceCount, 2);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsStoreTest, GroupWriteIsOneSaveInOrder) {
  SettingsStore store = MakeStore();
  // The write to "b" reuses the "B" entry, keeping the first spelling and the last value; the
  // whole group costs one save.
  const SettingWrite writes[] = {{kMain, "B", "1"}, {kMain, "A", "2"}, {kMain, "b", "3"}, {"S", "k", "v"}};
  ASSERT_TRUE(store.WriteSettings(kApp, writes).ok());
  EXPECT_EQ(io.files.replaceCount, 1);
  EXPECT_EQ(store.ListSection(kApp, kMain), (std::vector<SettingEntry>{{"B", "3"}, {"A", "2"}}));

  // A section name with "]" is refused, and the whole group with it: the valid key C is not stored
  // either.
  const SettingWrite bad[] = {{kMain, "C", "1"}, {"bad]", "k", "v"}};
  EXPECT_EQ(store.WriteSettings(kApp, bad).code, StoreStatus::Code::BadInput);
  EXPECT_EQ(store.ReadSetting(kApp, kMain, "C", "none"), "none");
}

TEST_F(SettingsStoreTest, TwoStoresOnOneFileLoseNoKey) {
  SettingsStore editor = MakeStore();
  SettingsStore commandLine = MakeStore();
  ASSERT_TRUE(editor.WriteSetting(kApp, kMain, "A", "1").ok());
  EXPECT_EQ(commandLine.ReadSetting(kApp, kMain, "A", ""), "1");
  ASSERT_TRUE(commandLine.WriteSetting(kApp, kMain, "B", "2").ok());
  ASSERT_TRUE(editor.WriteSetting(kApp, kMain, "C", "3").ok());  // editor's copy is stale: it must re-read
  ASSERT_TRUE(commandLine.WriteSetting(kApp, kMain, "a", "one").ok());
  // The key first written as "A" keeps that spelling, though its value came from a write of "a".
  EXPECT_EQ(editor.ListSection(kApp, kMain), (std::vector<SettingEntry>{{"A", "one"}, {"B", "2"}, {"C", "3"}}));

  io.files.Put(kFile, "[HTMLFormWizard]\nA=by hand\n");  // another program, no lock
  EXPECT_EQ(editor.ReadSetting(kApp, kMain, "A", ""), "by hand");
  // A key gone after the outside change reads as the default, so the store keeps no copy of its
  // own past a reread.
  EXPECT_EQ(editor.ReadSetting(kApp, kMain, "B", "gone"), "gone");
}

TEST_F(SettingsStoreTest, DamagedFileIsCopiedReportedOnceAndKept) {
  const std::string damaged = "[HTMLFormWizard]\nClientCode=shop\nthis is not a key\n\xff\xff\nTop=5\n";
  io.files.Put(kFile, damaged);
  // Set before the store is made; the copy's name is built from this time.
  io.clock.now = {2024, 3, 7, 9, 5, 1};
  SettingsStore store = MakeStore();
  EXPECT_EQ(store.ReadSetting(kApp, kMain, "ClientCode", ""), "shop");
  EXPECT_EQ(store.ReadSetting(kApp, kMain, "Top", ""), "5");
  // Writes still succeed on the damaged file once its copy exists, and they keep the damaged lines
  // in place.
  ASSERT_TRUE(store.WriteSetting(kApp, kMain, "Left", "10").ok());
  ASSERT_TRUE(store.WriteSetting(kApp, kMain, "ClientCode", "other").ok());

  const std::filesystem::path copy = "/home/u/.config/Vendix/Vendix.ini.corrupt-20240307-090501";
  // Reported only once for this store, despite several reads and writes.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, SettingsWarning::Kind::Damaged);
  EXPECT_EQ(warnings[0].line, 3u);
  EXPECT_EQ(warnings[0].damagedLines, 2u);
  EXPECT_EQ(warnings[0].copy, copy);
  EXPECT_EQ(FormatWarning(warnings[0]).rfind(kFile.string() + ":3: not a section, a key or a comment", 0), 0u);
  EXPECT_EQ(io.files.Get(copy), damaged);
  EXPECT_EQ(File(), "[HTMLFormWizard]\nClientCode=other\nthis is not a key\n\xff\xff\nTop=5\nLeft=10\n");

  // The next run sees the same damage: it reports it, and a copy with the same bytes is reused.
  io.files.Put(kFile, damaged);
  // A later time would give a new copy name, but the existing copy holds the same bytes and is
  // reused, so only two files exist.
  io.clock.now.second = 2;
  SettingsStore nextRun = MakeStore();
  EXPECT_EQ(nextRun.ReadSetting(kApp, kMain, "ClientCode", ""), "shop");
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[1].copy, copy);
  EXPECT_EQ(io.files.Files().size(), 2u);
}

TEST_F(SettingsStoreTest, DamagedFileWithoutACopyIsNotChanged) {
  const std::string damaged = "[HTMLFormWizard]\nbroken\nClientCode=shop\n";
  io.files.Put(kFile, damaged);
  // Writes fail, so no copy can be made; the read still succeeds.
  io.files.failWrites = "disk full";
  SettingsStore store = MakeStore();
  EXPECT_EQ(store.ReadSetting(kApp, kMain, "ClientCode", ""), "shop");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].copyError, "disk full");
  EXPECT_NE(FormatWarning(warnings[0]).find("will not be changed"), std::string::npos);

  io.files.failWrites.clear();
  ASSERT_TRUE(store.WriteSetting(kApp, kMain, "ClientCode", "new").ok());  // now a copy can be kept first
  EXPECT_EQ(warnings.size(), 1u);
  // The settings file plus its copy; the warning is not repeated.
  EXPECT_EQ(io.files.Files().size(), 2u);
}

TEST_F(SettingsStoreTest, FailuresLeaveTheFileAsItWas) {
  io.files.Put(kFile, "[HTMLFormWizard]\nClientCode=shop\n");
  SettingsStore store = MakeStore();
  // Set after the store is made, so only the save fails.
  io.files.failWrites = "no space left";
  const StoreStatus failed = store.WriteSetting(kApp, kMain, "ClientCode", "new");
  EXPECT_EQ(failed.code, StoreStatus::Code::Failed);
  EXPECT_EQ(failed.message, "no space left");
  // The failed write also leaves the value the store reads unchanged.
  EXPECT_EQ(store.ReadSetting(kApp, kMain, "ClientCode", ""), "shop");
  io.files.failWrites.clear();

  // A failing read makes the write fail before anything is saved, and reads fall back to their
  // defaults.
  io.files.failReads = "permission denied";
  EXPECT_EQ(store.WriteSetting(kApp, kMain, "ClientCode", "new").code, StoreStatus::Code::Failed);
  EXPECT_EQ(store.ReadSetting(kApp, kMain, "LastCGIDir", "/d/"), "/d/");
  io.files.failReads.clear();
  EXPECT_EQ(File(), "[HTMLFormWizard]\nClientCode=shop\n");
  // Only the read failure raises a warning; the write failure before it raised none.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, SettingsWarning::Kind::Unreadable);
  EXPECT_EQ(FormatWarning(warnings[0]), kFile.string() + ": permission denied; the settings cannot be read or changed");
}

}  // namespace
}  // namespace vendix
