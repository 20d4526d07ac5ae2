// Positions as the command line reads them: what `scan` prints, `read --at` finds again.
#include <gtest/gtest.h>

#include <string>

#include "host/page_file.h"
#include "host/site_scan.h"
#include "page_test_support.h"

namespace vendix {
namespace {

TEST(CursorPosition, OnlyLineFeedsEndLinesAndColumnsCountBytes) {
  // "é" and "€" before the form on its line; the line ends of each page kind.
  const std::string lines[] = {"<html><body>", "<p>caf\xC3\xA9 \xE2\x82\xAC</p>" + testing::kOpen +
                                                   "<input type=hidden name=\"Item\" value=\"A\"></form>",
                               "</body></html>", ""};
  struct Case {
    const char* name;
    std::string lineEnd;
    const char* position;
  };
  const Case cases[] = {
      {"LF", "\n", "2:77"},
      {"CR LF", "\r\n", "2:77"},
      {"lone CR", "\r", "1:90"},  // a lone CR ends no line
  };
  for (const Case& c : cases) {
    std::string page;
    for (const std::string& line : lines) page += line + (line.empty() ? "" : c.lineEnd);
    const auto products = ScanPage(page, PageEncoding::Utf8);
    ASSERT_EQ(products.size(), 1u) << c.name;
    EXPECT_EQ(PositionText(products[0]), c.position) << c.name;
    EXPECT_EQ(ParseCursorPosition(c.position, page), products[0].offset) << c.name;
  }
  const std::string crOnly = "ab\rc";
  EXPECT_EQ(ParseCursorPosition("1:4", crOnly), 3u);
  EXPECT_EQ(ParseCursorPosition("1:5", crOnly), 4u);  // just past the last byte
  EXPECT_FALSE(ParseCursorPosition("1:6", crOnly));
  EXPECT_FALSE(ParseCursorPosition("2:1", crOnly));
  EXPECT_EQ(ParseCursorPosition("2:1", "a\r\nb"), 3u);
  EXPECT_EQ(ParseCursorPosition("1:3", "a\r\nb"), 2u);  // just past the line, its CR included
}

}  // namespace
}  // namespace vendix
