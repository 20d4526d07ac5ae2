// The store on real files, with real processes writing at once and being killed mid-save.
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "settings/option_sets.h"
#include "settings/posix_store_io.h"
#include "settings/settings_store.h"

namespace vendix {
namespace {

// Application name every store call here uses.
constexpr std::string_view kApp = "Vendix";
constexpr std::string_view kMain = "HTMLFormWizard";

/// An option set whose texts hold what the file format must escape or count.
OptionTypeClass AwkwardOption(const std::string& tag) {
  // The tag appears in both texts, so a reader can tell which set an entry was saved as.
  return {"N;" + tag + ":=\n", tag + ";x:price=+1\r\n\xe9=\xc3\xa9\\", "Drop Down List"};
}

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a mutable string
    // passed through data().
    std::string pattern = (std::filesystem::temp_directory_path() / "vendix-settings-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  // Removes the folder together with everything the test left in it.
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  // Binary mode and an rdbuf copy keep every byte unchanged, so escaped and non-UTF-8 content
  // compares exactly.
  bytes << in.rdbuf();
  return bytes.str();
}

std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  // Only direct entries, enough to spot a temporary file a save left behind.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

/// Runs `body` in a child process; its result is the child's exit status.
template <class Body>
pid_t Spawn(Body body) {
  const pid_t pid = ::fork();
  // _exit keeps the child from returning into the test runner and skips the destructors and atexit
  // handlers of the parent's copied state.
  if (pid == 0) ::_exit(body() ? 0 : 1);
  return pid;
}

TEST(SettingsStorePosix, SavesCreateTheFolderKeepPermissionsAndLeaveNoTemporaryFile) {
  TempFolder temp;
  // Two folder levels are missing, so the first write has to create them.
  const auto file = temp.path() / "config" / "Vendix" / "Vendix.ini";
  PosixStoreServices io;
  SettingsStore store(file, "Vendix", io.services());
  // A read of a missing file returns the default.
  EXPECT_EQ(store.ReadSetting(kApp, kMain, "ClientCode", "none"), "none");
  ASSERT_TRUE(store.WriteSetting(kApp, kMain, "ClientCode", " a=b\n").ok());
  ::chmod(file.c_str(), 0600);
  ASSERT_TRUE(store.WriteSetting(kApp, kMain, "LastCGIDir", "/x/").ok());

  // The leading space and the newline in the value are escaped in the file, while the "=" inside
  // it is not.
  EXPECT_EQ(ReadBytes(file), "[HTMLFormWizard]\nClientCode=\\x20a=b\\n\nLastCGIDir=/x/\n");
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all, std::filesystem::perms(0600));
  // Besides the settings file only the lock file remains; no temporary file from a save is left.
  EXPECT_EQ(Names(file.parent_path()), (std::set<std::string>{"Vendix.ini", "Vendix.ini.lock"}));
  SettingsStore other(file, "Vendix", io.services());
  // A new store reads the key in lower case and gets the unescaped value.
  EXPECT_EQ(other.ReadSetting(kApp, kMain, "clientcode", ""), " a=b\n");
}

TEST(SettingsStorePosix, ConcurrentProcessesLoseNoKey) {
  TempFolder temp;
  const auto file = temp.path() / "Vendix.ini";
  // 4 processes each write 40 client codes, so the section must end with 160 entries.
  constexpr int kProcesses = 4, kKeys = 40;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    // The lambda runs in the child at fork time, which works on its own copy of p and file, so the
    // parent's loop moving on cannot change them.
    children.push_back(Spawn([&] {
      PosixStoreServices io;
      SettingsStore store(file, "Vendix", io.services());
      for (int k = 0; k < kKeys; ++k) {
        const std::string key = "P" + std::to_string(p) + "-" + std::to_string(k);
        if (!store.WriteSetting(kApp, "HTMLFormWizard\\ClientCodes", key, key).ok()) return false;
        // Every process overwrites this one key, so exactly one entry survives in the main
        // section.
        if (!store.WriteSetting(kApp, kMain, "Shared", key).ok()) return false;
        // Sets: every third one renamed, every third one deleted again.
        if (!SaveOptionSet(store, key, AwkwardOption(key)).ok()) return false;
        if (k % 3 == 1 && !RenameOptionSet(store, key, "R" + key).ok()) return false;
        if (k % 3 == 2 && !DeleteOptionSet(store, key).ok()) return false;
      }
      return true;
    }));
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child exits 0 only if every one of its writes succeeded.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const ini::Document document = ini::Document::Parse(ReadBytes(file));
  // Parsing the raw bytes shows any damage as problems() rather than letting a store report and
  // work around it.
  EXPECT_TRUE(document.problems().empty());
  EXPECT_EQ(document.List("HTMLFormWizard\\ClientCodes").size(), std::size_t(kProcesses * kKeys));
  EXPECT_EQ(document.List(kMain).size(), 1u);
  PosixStoreServices io;
  SettingsStore store(file, "Vendix", io.services());
  std::set<std::string> sets, expected;
  for (const OptionSet& set : ReadOptionSets(store)) {
    sets.insert(set.name);
    // Renamed sets start with R and original keys with P, so dropping one leading R gives the tag
    // the set was saved with.
    EXPECT_EQ(set.option, AwkwardOption(set.name.substr(set.name.front() == 'R' ? 1 : 0))) << set.name;
  }
  for (int p = 0; p < kProcesses; ++p)
    for (int k = 0; k < kKeys; ++k) {
      const std::string key = "P" + std::to_string(p) + "-" + std::to_string(k);
      // Mirrors the children: k % 3 == 0 keeps its name, k % 3 == 1 carries the R prefix, and k %
      // 3 == 2 was deleted.
      if (k % 3 == 0) expected.insert(key);
      if (k % 3 == 1) expected.insert("R" + key);
    }
  EXPECT_EQ(sets, expected);
}

/// The payload each version of the file carries, so that a mix of two versions shows.
std::string Payload(long version) { return std::string(30000 + version % 977, char('a' + version % 26)); }

TEST(SettingsStorePosix, ProcessKilledWhileSavingLeavesTheOldOrTheNewFile) {
  TempFolder temp;
  const auto file = temp.path() / "Vendix.ini";
  {
    PosixStoreServices io;
    SettingsStore store(file, "Vendix", io.services());
    std::vector<std::string> codes;
    for (int i = 0; i < 2000; ++i) codes.push_back("client-" + std::to_string(i));
    std::vector<SettingWrite> writes;
    for (const std::string& code : codes) writes.push_back({"HTMLFormWizard\\ClientCodes", code, code});
    // 2000 client codes in one save; every round then checks that all of them survive the kill.
    ASSERT_TRUE(store.WriteSettings(kApp, writes).ok());
  }
  // Fixed seed, so the kill delays repeat from run to run.
  std::mt19937 random(7);
  long lastVersion = 0;
  int killedAfterASave = 0;
  for (int round = 0; round < 15; ++round) {
    const pid_t child = Spawn([&] {
      PosixStoreServices io;
      SettingsStore store(file, "Vendix", io.services());
      // Starts after the last version seen, so versions keep rising across rounds; the loop ends
      // only when the child is killed or a write fails.
      for (long version = lastVersion + 1;; ++version) {
        const std::string number = std::to_string(version), payload = Payload(version);
        const std::string set = EncodeOptionSet(AwkwardOption(payload.substr(0, 100) + number));
        const SettingWrite writes[] = {
            {kMain, "Version", number}, {kMain, "Payload", payload}, {kOptionSetsSection, "Set", set}};
        // All three keys go in one save, so after any kill they must agree on a single version.
        if (!store.WriteSettings(kApp, writes).ok()) return false;
      }
    });
    // Kill it at a random moment after its first save, however slow the build: before that the
    // round would prove nothing.
    // A save renames a new file over the old one, so the file's inode tells that it happened.
    const auto inode = [&] {
      struct stat info {};
      // Gives 0 when the file cannot be stat'ed.
      return ::stat(file.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    const ino_t before = inode();
    // Polls once a millisecond, up to 30000 times, until a save has replaced the file.
    for (int wait = 0; wait < 30000 && inode() == before; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Then waits a random time below 20 ms, so the kill lands at different points of later saves.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child loops without end, so the signal is the only way it may stop.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself";

    const ini::Document document = ini::Document::Parse(ReadBytes(file));
    ASSERT_TRUE(document.problems().empty()) << "round " << round;
    ASSERT_EQ(document.List("HTMLFormWizard\\ClientCodes").size(), 2000u);
    const std::string* version = document.Find(kMain, "Version");
    if (!version) continue;  // killed before its first save
    const long number = std::stol(*version);
    ASSERT_NE(document.Find(kMain, "Payload"), nullptr);
    EXPECT_EQ(*document.Find(kMain, "Payload"), Payload(number)) << "round " << round;
    const std::string* set = document.Find(kOptionSetsSection, "Set");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(DecodeOptionSet(*set), AwkwardOption(Payload(number).substr(0, 100) + *version)) << "round " << round;
    // The file may hold the previous round's version or a later one, never an older one.
    EXPECT_GE(number, lastVersion);
    if (number > lastVersion) ++killedAfterASave;
    lastVersion = number;
  }
  // At least one round must have been killed after a save of its own, or the test proved nothing.
  EXPECT_GT(killedAfterASave, 0);
}

}  // namespace
}  // namespace vendix
