#include "host/page_cut.h"

#include <gtest/gtest.h>

#include <string>

#include "model/ascii_text.h"
#include "page_test_support.h"

namespace vendix {
namespace {

using testing::SplitAtBar;
using Kind = PageCut::Kind;

std::string CursorBefore(std::string text, std::string_view needle) {
  text.insert(text.find(needle), "|");
  return text;
}

const std::string kOpen = "<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\">";
const std::string kSnippet =
    "<form method=post action=\"/cgi-bin/vendix.exe/test-ItemList\">\r\n"
    "<input type=submit value=\"View Cart\">\r\n</form>";
// A multi-item form with two blocks, formatting tags on.
const std::string kBlock1 = "<!--Item 1-->\r\n<b>A</b><br>\r\n<input type=hidden name=\"Item\" value=\"A\">";
const std::string kBlock2 =
    "<!--Item 2-->\r\n<b>B</b><br>\r\n<input type=hidden name=\"Item\" value=\"B\">\r\n"
    "<br><input type=submit value=\"Add To Shopping Cart\">";
const std::string kTwoBlocks = kOpen + "\r\n\r\n" + kBlock1 + "\r\n<P>\r\n\r\n" + kBlock2 + "\r\n</form>";

TEST(LocateCut, ConfinesTheCutToTheFormAtTheCursor) {
  const std::string content = "<b>A</b><br>\r\n<input type=hidden name=\"Item\" value=\"A\">";
  const std::string oneItem = kOpen + "\r\n" + content + "\r\n</form>";
  const std::string oneItemCursor = kOpen + "\r\n<b>|A</b><br>\r\n<input type=hidden name=\"Item\" value=\"A\">\r\n</form>";
  const std::string oneBlock = kOpen + "\r\n\r\n" + kBlock2 + "\r\n</form>";
  struct Case {
    std::string page;  // "|" is the cursor
    Kind kind;
    std::string replaced;
    bool lastItem = false;
  };
  const Case cases[] = {
      {"text|more", Kind::AtCursor, ""},
      {"<p>" + oneItemCursor + "<p>", Kind::FormContent, content},
      {kOpen + "|\r\n" + content + "\r\n</form>", Kind::FormContent, content},      // right after the tag
      {kOpen + "\r\n" + content + "\r\n|</form>", Kind::FormContent, content},      // right before the end
      {"<form method=post |action=\"/cgi-bin/vendix.exe/test-AddItem\">x</form>", Kind::AtCursor, ""},
      {oneItem + "|<p>", Kind::AtCursor, ""},
      {kOpen + "x</fo|rm>", Kind::AtCursor, ""},
      // LF line ends and other letter cases.
      {"<FORM METHOD=POST ACTION=\"/cgi-bin/VENDIX.EXE/test-ADDITEM\">\n<b>|A</b>\n</FORM>", Kind::FormContent,
       "<b>A</b>"},
      // A cart snippet's form before a product form: the cursor in the snippet is in no product form.
      {"<form method=post action=\"/cgi-bin/vendix.exe/test-ItemList\">\r\n<input type=submit |value=x>\r\n</form>" +
           oneItem,
       Kind::AtCursor, ""},
      {kSnippet + "\r\n" + oneItemCursor, Kind::FormContent, content},
      {kSnippet + "|" + oneItem, Kind::AtCursor, ""},
      // Two product forms: only the one at the cursor.
      {oneItem + "\r\n" + oneItemCursor, Kind::FormContent, content},
      // A form that is not closed before the next one opens encloses nothing.
      {kOpen + "\r\nx|\r\n" + oneItem, Kind::AtCursor, ""},
      {kOpen + "\r\n|x\r\n", Kind::AtCursor, ""},
      // Item blocks: the one at the cursor, the first one before every item comment.
      {CursorBefore(kTwoBlocks, "A</b>"), Kind::ItemBlock, kBlock1, false},
      {CursorBefore(kTwoBlocks, "\r\n\r\n<!--Item 1"), Kind::ItemBlock, kBlock1, false},
      {CursorBefore(kTwoBlocks, "<P>"), Kind::ItemBlock, kBlock1, false},
      {CursorBefore(kTwoBlocks, "B</b>"), Kind::ItemBlock, kBlock2, true},
      {CursorBefore(kTwoBlocks, "</form>"), Kind::ItemBlock, kBlock2, true},
      // A single item block is a one-item form, also after another multi-item form's comments.
      {CursorBefore(oneBlock, "B</b>"), Kind::FormContent, kBlock2},
      {kTwoBlocks + "\r\n" + CursorBefore(oneBlock, "B</b>"), Kind::FormContent, kBlock2},
      // Item comments of a later form do not make a one-item form a multi-item one.
      {oneItemCursor + kTwoBlocks, Kind::FormContent, content},
  };
  for (const Case& c : cases) {
    const auto [body, cursor] = SplitAtBar(c.page);
    const PageCut cut = LocateCut(body, cursor);
    EXPECT_EQ(cut.kind, c.kind) << c.page;
    ASSERT_LE(cut.beforeEnd, cut.afterBegin) << c.page;
    EXPECT_EQ(body.substr(cut.beforeEnd, cut.afterBegin - cut.beforeEnd), c.replaced) << c.page;
    if (c.kind == Kind::AtCursor) {
      EXPECT_EQ(cut.beforeEnd, cursor) << c.page;
    } else {
      EXPECT_LE(cut.formEnd, body.size());
      EXPECT_TRUE(IEquals(body.substr(cut.formEnd - 7, 7), "</form>")) << c.page;
      EXPECT_TRUE(IStartsWith(body.substr(cut.tagBegin), "<form")) << c.page;
      EXPECT_LE(cut.tagEnd, cursor) << c.page;
    }
    if (c.kind == Kind::ItemBlock) {
      EXPECT_EQ(cut.lastItem, c.lastItem) << c.page;
    }
  }
}

TEST(TrimLineBreaks, DropsOnlyLineBreaksAtTheEnds) {
  EXPECT_EQ(TrimLineBreaks("\r\n\n a \r\n b\t\r\n\r"), " a \r\n b\t");
  EXPECT_EQ(TrimLineBreaks("\r\n"), "");
  EXPECT_EQ(TrimLineBreaks("x"), "x");
}

}  // namespace
}  // namespace vendix
