/*
 * Tests the edits that RemoveForm and MoveForm return as PageEdit ranges, never as changed pages.
 * Applied splices the replacement text into the page so each case can compare the whole resulting
 * page. RemoveForm also reports the product's name, taken from its Item field with entities
 * decoded, or "the product" when there is none. MoveForm swaps a form with the neighbouring block
 * in its container and returns nothing when there is no such block. RemovedNotice builds the
 * message shown after a removal.
 */
#include "host/form_moves.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vendix {
namespace {

std::string Applied(std::string_view page, const PageEdit& edit) {
  std::string out(page);
  // The bytes from begin up to end are replaced by the edit's text, so begin equal to end would be
  // a pure insertion.
  out.replace(edit.begin, edit.end - edit.begin, edit.text);
  return out;
}

// An opening tag with an AddItem action; in the two cases that use it, the name comes from the
// Item field whatever the letter case of "Item" or "item".
const std::string kProduct = "<form action=\"http://shop.example/cgi-bin/vendix.exe/AB-AddItem\">";

TEST(RemoveForm, TakesTheFormWithTheLinesItStoodOnAlone) {
  struct Case {
    std::string page;
    int index;
    std::string after;
    std::string name;
  };
  // Lines the form stood on alone go with it, together with trailing spaces, tabs and CR LF. A
  // form that shares a line with other text takes only its own bytes. Indexes count forms the way
  // FormSpans does, so in the fifth case index 1 is "<form b>", and its removal takes "<form
  // b>B<form c>C</form>\n", the nested form included.
  const std::vector<Case> cases = {
      {"<p>a</p>\n" + kProduct + "\n<input type=hidden name=\"Item\" value=\"T-Shirt\">\n</form>\n<p>b</p>\n", 0,
       "<p>a</p>\n<p>b</p>\n", "T-Shirt"},
      {"<p>a</p>\r\n  " + kProduct + "<input name=item value=\"Mugs &amp; Cups\"></form> \t\r\n<p>b</p>\r\n", 0,
       "<p>a</p>\r\n<p>b</p>\r\n", "Mugs & Cups"},
      {"<p>a</p><form>x</form><p>b</p>", 0, "<p>a</p><p>b</p>", "the product"},
      {"<p>a</p>\n<form>x</form>", 0, "<p>a</p>\n", "the product"},
      {"<!-- <form> -->\n<form a>A</form>\n<form b>B<form c>C</form>\n<p>x</p>\n", 1, "<!-- <form> -->\n<form a>A</form>\n<p>x</p>\n",
       "the product"},
      {"<ul>\n<li><form a>A</form>\n<li>b\n</ul>", 0, "<ul>\n<li>\n<li>b\n</ul>", "the product"},
      {"<table>\n<form a>\n<tr><td>A</td></tr>\n</form>\n<tr><td>x</td></tr>\n</table>", 0,
       "<table>\n<tr><td>x</td></tr>\n</table>", "the product"},
  };
  for (const auto& c : cases) {
    std::string name;
    const auto edit = RemoveForm(c.page, c.index, &name);
    ASSERT_TRUE(edit) << c.page;
    EXPECT_EQ(Applied(c.page, *edit), c.after) << c.page;
    // After a removal the cursor sits where the form used to begin.
    EXPECT_EQ(edit->cursor, edit->begin) << c.page;
    EXPECT_EQ(name, c.name) << c.page;
  }
  // The commented "<form>" does not count, so the page has exactly one form and both -1 and 1 are
  // out of range; these calls pass no name pointer.
  for (const int index : {-1, 1}) EXPECT_FALSE(RemoveForm("<form>x</form><!-- <form> -->", index)) << index;
}

TEST(MoveForm, SwapsWithTheNeighbouringBlockInItsContainer) {
  const std::string page = "<h2>New</h2>\n<form a>A</form>\n<form b>B</form>\n<p>end</p>\n";
  struct Case {
    std::string page;
    int index;
    MoveDirection direction;
    std::optional<std::string> after;  // nullopt: the form stays
  };
  const auto Up = MoveDirection::Up;
  const auto Down = MoveDirection::Down;
  // Index 0 Up swaps form a with the "<h2>" block. No move happens for a form that is already
  // first or last in "<body>", alone in its table cell, or inside inline formatting such as "<b>",
  // and none happens for index 2, which is past the last form.
  const std::vector<Case> cases = {
      {page, 1, Up, "<h2>New</h2>\n<form b>B</form>\n<form a>A</form>\n<p>end</p>\n"},
      {page, 1, Down, "<h2>New</h2>\n<form a>A</form>\n<p>end</p>\n<form b>B</form>\n"},
      {page, 0, Up, "<form a>A</form>\n<h2>New</h2>\n<form b>B</form>\n<p>end</p>\n"},
      {"<body>\n<form a>A</form>\n<p>x</p>\n</body>", 0, Up, std::nullopt},
      {"<body>\n<p>x</p>\n<form a>A</form>\n</body>", 0, Down, std::nullopt},
      {"<table><tr><td><form a>A</form></td><td><form b>B</form></td></tr></table>", 0, Down, std::nullopt},
      {"<table><tr><td><form a>A</form></td><td><form b>B</form></td></tr></table>", 1, Up, std::nullopt},
      {"<div>\n  <p>x</p>\n  <form a>A</form>\n</div>", 0, Up, "<div>\n  <form a>A</form>\n  <p>x</p>\n</div>"},
      // Paragraphs whose end tag was left out move without the line end that followed them.
      {"<p>Intro\n<form a>A</form>\n<p>Outro", 0, Up, "<form a>A</form>\n<p>Intro\n<p>Outro"},
      {"<p>Intro\n<form a>A</form>\n<p>Outro\n", 0, Down, "<p>Intro\n<p>Outro\n<form a>A</form>\n"},
      // Text with inline elements moves as one piece; comments and scripts between stay.
      {"<form a>A</form>\nCall us: <b>555</b> today\n<p>x</p>", 0, Down,
       "Call us: <b>555</b> today\n<form a>A</form>\n<p>x</p>"},
      {"<form a>A</form>\n<!-- x -->\n<script>s('<p>')</script>\n<form b>B</form>", 0, Down,
       "<form b>B</form>\n<!-- x -->\n<script>s('<p>')</script>\n<form a>A</form>"},
      {"<form a>A<form x>X</form>\n<form b>B</form>", 1, Up, "<form b>B</form>\n<form a>A<form x>X</form>"},
      {"<form a>A</form>\r\n<form b>B</form>\r\n", 1, Up, "<form b>B</form>\r\n<form a>A</form>\r\n"},
      {"<table>\n<form a>\n<tr><td>A</td></tr>\n</form>\n<tr><td>x</td></tr>\n</table>", 0, Down,
       "<table>\n<tr><td>x</td></tr>\n<form a>\n<tr><td>A</td></tr>\n</form>\n</table>"},
      {"<font size=2><form a>A</form></font>\n<font size=2>\n<form b>B</form>\n</font>\n", 1, Up,
       "<font size=2>\n<form b>B</form>\n</font>\n<font size=2><form a>A</form></font>\n"},
      {"<b>Sale <form a>A</form></b>\n<p>x</p>", 0, Down, std::nullopt},
      {page, 2, Up, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto edit = MoveForm(c.page, c.index, c.direction);
    ASSERT_EQ(edit.has_value(), c.after.has_value()) << c.page << " " << c.index;
    if (!edit) continue;
    const std::string after = Applied(c.page, *edit);
    EXPECT_EQ(after, *c.after) << c.page << " " << c.index;
    // Takes the first 7 bytes of the moved form's tag: index 0 searches from the page start, and
    // any other index searches from "<form b", which is the moved form in every case with a
    // nonzero index.
    const std::string moved = c.page.substr(c.page.find("<form", c.index == 0 ? 0 : c.page.find("<form b")), 7);
    // The returned cursor must point at the moved form's new start in the edited page.
    EXPECT_EQ(after.compare(edit->cursor, 7, moved), 0) << c.page << " " << c.index;
  }
}

TEST(RemovedNotice, NamesTheProductAndTheWayBack) {
  // The product name is placed unchanged between the fixed text before and after it.
  EXPECT_EQ(RemovedNotice("T-Shirt"), "Removed T-Shirt \xE2\x80\x94 Ctrl+Z brings it back");
}

}  // namespace
}  // namespace vendix
