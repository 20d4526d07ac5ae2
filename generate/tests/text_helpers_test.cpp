/*
 * Tests the text helpers: ReplaceAll against a table of cases and a very long input, and
 * FileExists, ReadWholeFile and ReadFileBytes on files made in a temporary folder. Each file test
 * makes its own folder and removes it at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "generate/text_helpers.h"

namespace vendix {
namespace {

// The "\r\n\r\n\r\n" case shows that matches never overlap: the hit at 0 moves the search to 4,
// where only "\r\n" remains, so one line end survives.
TEST(ReplaceAll, Cases) {
  struct Case {
    const char* text;
    const char* search;
    const char* replacement;
    const char* expected;
  } cases[] = {
      {"a<!ITEM>b<!item>", "<!item>", "X", "aXbX"},
      {"abc", "", "X", "abc"},
      {"abc", "d", "X", "abc"},
      {"aaaa", "aa", "a", "aa"},           // left to right, never overlapping
      {"xAx", "a", "aa", "xaax"},          // the replacement is not searched again
      {"\r\n\r\n\r\n", "\r\n\r\n", "", "\r\n"},
      {"caf\xC3\xA9 CAF\xC3\x89", "caf\xC3\xA9", "-", "- CAF\xC3\x89"},  // only ASCII letters fold
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceAll(c.text, c.search, c.replacement), c.expected) << c.text;
}

// One million occurrences, four million bytes, must all be removed, leaving an empty string.
TEST(ReplaceAll, MillionsOfOccurrencesDoNotExhaustTheStack) {
  std::string text;
  for (int i = 0; i < 1'000'000; ++i) text += "\r\n\r\n";
  EXPECT_EQ(ReplaceAll(text, "\r\n\r\n", ""), "");
}

TEST(TextFiles, ExistsAndRead) {
  const auto dir = std::filesystem::temp_directory_path() / "vendix-text-helpers";
  std::filesystem::create_directories(dir);
  const auto file = dir / "t.txt";
  // The length 6 keeps the embedded NUL, so the test checks that every byte comes back, the NUL
  // and the byte above 0x7F included.
  std::ofstream(file, std::ios::binary) << std::string("a\0b\r\n\xE9", 6);
  std::ofstream(dir / ".hidden") << "x";

  EXPECT_TRUE(FileExists(file));
  EXPECT_EQ(ReadWholeFile(file), std::string("a\0b\r\n\xE9", 6));
  // An empty path, the folder itself, a missing file, a wildcard pattern and a hidden name all
  // count as absent.
  for (const auto& path : {std::filesystem::path(), dir, dir / "missing.txt", dir / "*.txt", dir / ".hidden"})
    EXPECT_FALSE(FileExists(path)) << path;
  EXPECT_FALSE(ReadWholeFile(dir / "missing.txt"));
  std::filesystem::remove_all(dir);
}

TEST(TextFiles, OnlyOrdinaryFilesAreReadWhole) {
  const auto dir = std::filesystem::temp_directory_path() / "vendix-read-bytes";
  std::filesystem::create_directories(dir);
  const auto pipe = dir / "pipe";
  // The pipe is refused because ReadFileBytes is called here without allowPipe.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    std::filesystem::path path;
    const char* error;
  } cases[] = {
      {dir / "missing", "no such file"},
      {dir, "it is a folder"},
      {"/dev/zero", "it is not an ordinary file (a device, a pipe or a socket)"},  // would never end
      {pipe, "it is not an ordinary file (a device, a pipe or a socket)"},
  };
  for (const Case& c : cases) {
    const FileBytes read = ReadFileBytes(c.path);
    EXPECT_FALSE(read.bytes) << c.path;
    EXPECT_EQ(read.error, c.error) << c.path;
  }
  std::ofstream(dir / "empty");
  // An empty ordinary file gives an empty string, not nullopt.
  EXPECT_EQ(ReadFileBytes(dir / "empty").bytes, "");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vendix
