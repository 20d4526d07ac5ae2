/*
 * Checks the ASCII text helpers: case folding that touches only ASCII letters, case-blind forward
 * and backward search, and splitting that keeps empty pieces, both as a vector and as walked
 * pieces.
 */
#include <gtest/gtest.h>

#include "model/ascii_text.h"

namespace vendix {
namespace {

TEST(AsciiText, FoldsAsciiLettersOnly) {
  EXPECT_EQ(AsciiUpperCopy("abc-\xC3\xA9z"), "ABC-\xC3\xA9Z");
  EXPECT_TRUE(IEquals("Drop Down List", "drop down LIST"));
  // Non-ASCII bytes are compared as they are, so different bytes stay unequal.
  EXPECT_FALSE(IEquals("\xC3\xA9", "\xC3\x89"));
}

TEST(AsciiText, FindForwardAndBackward) {
  const std::string text = "<form>..</FORM>..</Form>";
  EXPECT_EQ(IFind(text, "</form>"), 8u);
  EXPECT_EQ(IFind(text, "</form>", 9), 17u);
  EXPECT_EQ(IFind(text, "</form>", 18), npos);
  // An empty needle is found at the start position.
  EXPECT_EQ(IFind(text, "", 3), 3u);
  EXPECT_EQ(IFind("aA", "aa"), 0u);
  EXPECT_EQ(IRFind(text, "</form>"), 17u);
  EXPECT_EQ(IRFind(text, "</form>", 23), 8u);  // must lie wholly before the end
  // A match must end at or before the given end: at 14, the match at 8 (ending at 15) is out.
  EXPECT_EQ(IRFind(text, "</form>", 14), npos);
  // A match ending exactly at the given end counts.
  EXPECT_EQ(IRFind(text, "<FORM>", 6), 0u);
}

TEST(AsciiText, SplitKeepsEmptyPieces) {
  const std::pair<std::string_view, std::vector<std::string_view>> cases[] = {
      {"", {""}}, {";", {"", ""}}, {"a", {"a"}}, {"1;;2;", {"1", "", "2", ""}}, {";a;b", {"", "a", "b"}}};
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(SplitKeepEmpty(text, ';'), expected) << text;
    std::vector<std::string_view> walked;
    for (std::string_view piece : Pieces(text, ';')) walked.push_back(piece);
    EXPECT_EQ(walked, expected) << text;
  }
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks("   "), "");
}

}  // namespace
}  // namespace vendix
