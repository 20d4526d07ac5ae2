#include "files/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace vendix {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("vendix-files-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::size_t Entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {})); }

  fs::path folder;
};

TEST_F(AtomicFileTest, ReplacesKeepingPermissionsAndLinksAndCreatesNewFiles) {
  const fs::path page = folder / "page.html";
  std::ofstream(page) << "old";
  ::chmod(page.c_str(), 0640);
  fs::create_symlink(page, folder / "link.html");
  std::string error;
  ASSERT_TRUE(SaveFileAtomically(folder / "link.html", "new\r\n", error)) << error;
  EXPECT_EQ(Read(page), "new\r\n");
  EXPECT_TRUE(fs::is_symlink(folder / "link.html"));
  EXPECT_EQ(fs::status(page).permissions() & fs::perms::all, fs::perms(0640));

  const mode_t mask = ::umask(022);
  ASSERT_TRUE(SaveFileAtomically(folder / "new.ini", "[a]\n", error)) << error;
  ::umask(mask);
  EXPECT_EQ(Read(folder / "new.ini"), "[a]\n");
  EXPECT_EQ(fs::status(folder / "new.ini").permissions() & fs::perms::all, fs::perms(0644));
  EXPECT_EQ(Entries(), 3u);  // no temporary file left

  EXPECT_FALSE(SaveFileAtomically(folder / "missing" / "x.html", "x", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Entries(), 3u);
}

}  // namespace
}  // namespace vendix
