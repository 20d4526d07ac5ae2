/*
 * Tests SaveFileAtomically and SaveFileAtomicallyIn in a per-process folder under the system
 * temporary directory, which SetUp empties and creates and TearDown removes. The checks cover kept
 * permissions and links, the umask for new files, a failed save into a missing folder, a crashed
 * save's leftover temporary and its removal, which names count as temporaries, and refusing to
 * write through a link in an open folder.
 */
#include "files/atomic_file.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace vendix {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart; remove_all clears a folder an earlier run with the
    // same id left.
    folder = fs::temp_directory_path() / ("vendix-files-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Counts every entry, links and folders included, so a leftover temporary file raises the count.
  std::size_t Entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {})); }
  std::vector<fs::path> Temporaries() const {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      if (IsSaveTemporary(entry.path().filename().string())) found.push_back(entry.path());
    return found;
  }
  // symlink_status describes the entry itself, not a link's target.
  static fs::perms Mode(const fs::path& file) { return fs::symlink_status(file).permissions() & fs::perms::all; }

  fs::path folder;
};

TEST_F(AtomicFileTest, ReplacesKeepingPermissionsAndLinksAndCreatesNewFiles) {
  const fs::path page = folder / "page.html";
  std::ofstream(page) << "old";
  ::chmod(page.c_str(), 0640);
  // The save goes through the link: the target gets the bytes and keeps 0640, and the link stays a
  // link.
  fs::create_symlink(page, folder / "link.html");
  std::string error;
  ASSERT_TRUE(SaveFileAtomically(folder / "link.html", "new\r\n", error)) << error;
  EXPECT_EQ(Read(page), "new\r\n");
  EXPECT_TRUE(fs::is_symlink(folder / "link.html"));
  EXPECT_EQ(fs::status(page).permissions() & fs::perms::all, fs::perms(0640));

  // With the mask 022 a new file is expected at 0644; the previous mask is restored right after.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(SaveFileAtomically(folder / "new.ini", "[a]\n", error)) << error;
  ::umask(mask);
  EXPECT_EQ(Read(folder / "new.ini"), "[a]\n");
  EXPECT_EQ(fs::status(folder / "new.ini").permissions() & fs::perms::all, fs::perms(0644));
  // page.html, link.html and new.ini.
  EXPECT_EQ(Entries(), 3u);  // no temporary file left

  EXPECT_FALSE(SaveFileAtomically(folder / "missing" / "x.html", "x", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Entries(), 3u);
}

// A save cut short by a crash (here: the file size limit reached, which kills the process while it
// writes) leaves its temporary file; that has the page's mode already, and the next save of the
// page removes it.
TEST_F(AtomicFileTest, ATemporaryACrashLeftHasThePagesModeAndGoesWithTheNextSave) {
  const fs::path page = folder / "page.html", other = folder / "other.html";
  std::ofstream(page) << "old";
  std::ofstream(other) << "other";
  ::chmod(page.c_str(), 0600);
  // A folder with a temporary's name must survive, since only files a save made are removed.
  fs::create_directory(folder / ".page.html.vendix-save-abcdef");  // not a file a save made
  // A mask of 0 means the leftover's 0600 cannot come from the mask.
  const mode_t mask = ::umask(0);
  const pid_t child = ::fork();
  if (child == 0) {
    // No core file, and a 4096-byte size limit that a 1 MiB write exceeds; _exit is reached only
    // if the save returned.
    const rlimit noCore{0, 0}, small{4096, 4096};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    SaveFileAtomically(page, std::string(1 << 20, 'x'), error);
    ::_exit(0);
  }
  ::umask(mask);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Death by SIGXFSZ shows the save was cut short, not finished.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  EXPECT_EQ(Read(page), "old");
  const std::vector<fs::path> left = Temporaries();
  // The crash's temporary file and the decoy folder.
  ASSERT_EQ(left.size(), 2u);
  const fs::path temp = fs::is_directory(left[0]) ? left[1] : left[0];
  EXPECT_EQ(Mode(temp), fs::perms(0600));
  EXPECT_FALSE(fs::path(temp).extension() == ".html");

  std::string error;
  // Saving another file leaves this page's temporary in place.
  ASSERT_TRUE(SaveFileAtomically(other, "other, saved", error)) << error;
  EXPECT_TRUE(fs::exists(temp));  // another page's
  ASSERT_TRUE(SaveFileAtomically(page, "new", error)) << error;
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_TRUE(fs::is_directory(folder / ".page.html.vendix-save-abcdef"));
  EXPECT_EQ(Read(page), "new");
  EXPECT_EQ(Mode(page), fs::perms(0600));

  // Near misses that must not count: the page itself, a missing or seven-letter or upper-case
  // suffix, a missing leading dot.
  for (const char* name : {"page.html", ".page.html", ".page.html.vendix-save-", ".page.html.vendix-save-abcdefg",
                           ".page.html.vendix-save-ABCDEF", "page.html.vendix-save-abcdef"})
    EXPECT_FALSE(IsSaveTemporary(name)) << name;
}

// Saving a page of a folder held open: what stands at its name is replaced, never followed, and a
// page that is no longer the file read is not written.
TEST_F(AtomicFileTest, InAnOpenFolderALinkIsNotWrittenThrough) {
  const fs::path outside = folder / "outside.html", page = folder / "site" / "page.html";
  std::ofstream(outside) << "outside";
  fs::create_directory(folder / "site");
  std::ofstream(page) << "page";
  std::string error;
  // Opened before the swap, so the saves work relative to this handle.
  const FileHandle site = OpenFolder(folder / "site", error);
  ASSERT_TRUE(site) << error;
  const std::optional<struct stat> read = StatAt(site, "page.html");
  ASSERT_TRUE(read);

  // After the read the page is swapped for a link to a file outside the folder.
  fs::remove(page);
  fs::create_symlink(outside, page);
  EXPECT_FALSE(SaveFileAtomicallyIn(site, "page.html", "new", error, IdentityOf(*read)));
  EXPECT_EQ(error, "it was replaced by a symbolic link since it was read");
  EXPECT_TRUE(fs::is_symlink(page));
  EXPECT_EQ(Read(outside), "outside");

  // Without an expected identity the link at the name is replaced by a regular file, the outside
  // file is untouched and no temporary remains.
  ASSERT_TRUE(SaveFileAtomicallyIn(site, "page.html", "new", error)) << error;
  EXPECT_FALSE(fs::is_symlink(page));
  EXPECT_EQ(Read(page), "new");
  EXPECT_EQ(Read(outside), "outside");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "site"), {}), 1);
}

}  // namespace
}  // namespace vendix
