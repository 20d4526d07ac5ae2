#include "host/text_page.h"

#include <gtest/gtest.h>

namespace vendix {
namespace {

TEST(TextPage, FindsTheBody) {
  struct Case {
    std::string file;
    std::string body;
  };
  const Case cases[] = {
      {"<html><body>Hi</body></html>", "Hi"},
      {"<HTML><BODY bgcolor=\"#fff\">Hi</Body></HTML>", "Hi"},
      {"<html><body\r\nclass=a>Hi", "Hi"},                                  // no end tag: to the end of the file
      {"just text, no tags", "just text, no tags"},                         // no body tag: the whole file
      {"<bodyguard>x</bodyguard><body>Hi</body>", "Hi"},                    // only the tag itself counts
      {"<body>a</body>b</body>c", "a</body>b"},                             // the last end tag
      {"<body title=\"a>b\">Hi</body>", "Hi"},                              // ">" in a quoted value
      {"</body>x<body>y", "y"},                                             // an end tag before the start
      {"<body>", ""},
  };
  for (const Case& c : cases) {
    const TextPage page(c.file);
    EXPECT_EQ(page.BodyHTML(), c.body) << c.file;
    EXPECT_EQ(page.cursor(), page.bodyBegin()) << c.file;
  }
}

TEST(TextPage, CursorStaysInTheBody) {
  TextPage page("<p><body>abc</body>");
  EXPECT_FALSE(page.SetCursor(8));  // inside the body tag
  EXPECT_TRUE(page.SetCursor(9));
  EXPECT_TRUE(page.SetCursor(12));  // at the end tag
  EXPECT_FALSE(page.SetCursor(13));
  EXPECT_EQ(page.cursor(), 12u);
}

TEST(TextPage, EditsTouchOnlyTheBody) {
  // Windows-1252 bytes and lone CRs outside and inside the body are never re-encoded.
  const std::string head = "<html>\r<meta charset=windows-1252>\xe9\r\n<BODY>";
  const std::string tail = "</BODY>\n\xa9</html>";
  TextPage page(head + "one \x93two\x94" + tail);
  ASSERT_TRUE(page.SetCursor(head.size() + 4));
  page.PasteAtCursor("<b>");
  page.PasteAtCursor("x");
  EXPECT_EQ(page.bytes(), head + "one <b>x\x93two\x94" + tail);
  EXPECT_EQ(page.cursor(), head.size() + 8);

  page.SetBodyHTML("");
  EXPECT_EQ(page.bytes(), head + tail);
  page.PasteAtCursor("new");
  EXPECT_EQ(page.bytes(), head + "new" + tail);
  EXPECT_EQ(page.BodyHTML(), "new");
}

TEST(TextPage, WithoutADocument) {
  TextPage page;
  EXPECT_FALSE(page.HasActiveDocument());
  EXPECT_FALSE(page.SetCursor(0));
  page.PasteAtCursor("x");
  EXPECT_EQ(page.BodyHTML(), "");
}

TEST(TextPage, CommandBarsDeliverClicks) {
  TextPage page;
  const auto popup = page.AddMenuPopup("Vendix", true);
  const auto toolbar = page.AddToolbar("Vendix", true);
  page.SetToolbarVisible(toolbar, true);
  const auto button = page.AddButton(toolbar, {"Vendix Form Wizard", "Opens the wizard", 3, 59, 120}, true);
  page.AddButton(popup, {"Vendix Product Wizard", "", 0, 0, 0}, true);
  EXPECT_EQ(page.FindToolbar("vendix"), toolbar);
  EXPECT_FALSE(page.FindToolbar("Other"));

  int clicks = 0;
  EXPECT_FALSE(page.Click(button));
  page.SetClickHandler(button, [&] { ++clicks; });
  EXPECT_TRUE(page.Click(button));
  EXPECT_EQ(clicks, 1);
  const auto& entry = page.commandBars()[button];
  EXPECT_EQ(entry.parent, toolbar);
  EXPECT_EQ(entry.look.caption, "Vendix Form Wizard");
  EXPECT_EQ(entry.look.faceId, 59);
  EXPECT_TRUE(page.commandBars()[toolbar].visible);
}

}  // namespace
}  // namespace vendix
