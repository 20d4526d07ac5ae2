/*
 * Tests how PlaceAtElement turns an element, named by its tag and its ordinal among elements of
 * that tag, into a byte offset in the page source, a side and a label. Further tests cover how
 * DefaultProductPlace picks a spot for a new product and how DescribePlace words a place. Each
 * expected offset is written as a "|" inside the page text, and Marked strips it out, so a case
 * and its answer read together.
 */
#include "host/block_place.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vendix {
namespace {

// `text` with its "|" taken out, and where it was.
std::pair<std::string, std::size_t> Marked(std::string text) {
  // Each page must hold one "|". Only the first is taken out, and a page without one makes erase
  // throw.
  const auto bar = text.find('|');
  text.erase(bar, 1);
  return {std::move(text), bar};
}

// Its action has the "vendix.exe/CODE-AddItem" shape of a product form. Forms with action=find in
// the cases are ordinary forms.
const std::string kProduct = "<form action=\"http://shop.example/cgi-bin/vendix.exe/AB-AddItem\">";

constexpr auto Before = PlaceSide::Before;
constexpr auto After = PlaceSide::After;

// Trace of the first case: "<p>Intro</p>\n" is 13 bytes, so the expected place before the h2 is
// offset 13, just past the newline. The div cases show the rule for a blank line: after A and
// before B both land just after the newline, leaving the next line's leading blanks after the
// place. Without a line break, the place sits right at the tag, after any blanks between. The two
// long-label cases show the cut falls on whole characters and never splits a multi-byte sequence.
TEST(PlaceAtElement, FindsTheSourceBoundaryOfTheClickedBlock) {
  struct Case {
    std::string page;  // "|" marks the expected place
    RenderedElement element;
    PlaceSide side;
    std::string label;
  };
  const std::vector<Case> cases = {
      {"<p>Intro</p>\n|<h2>New this season</h2>\n<p>Shirts</p>", {"h2", 0}, Before, "New this season"},
      {"<p>Intro</p>\n<h2>New this season</h2>\n|<p>Shirts</p>", {"h2", 0}, After, "New this season"},
      {"  <div>A</div>  \n|  <div>B</div>", {"div", 0}, After, "A"},
      {"  <div>A</div>  \n|  <div>B</div>", {"div", 1}, Before, "B"},
      {"<div>A</div>|<div>B</div>", {"div", 0}, After, "A"},
      {"<div>A</div> |<div>B</div>", {"div", 1}, Before, "B"},
      // Paragraphs and list items whose end tags were left out end where the next one starts.
      {"<p>One\n<p>Two\n|<p>Three", {"p", 1}, After, "Two"},
      {"<p>One\n<p>Two\n<p>Three|", {"p", 2}, After, "Three"},
      {"<p>One\n|<div>Two</div>", {"p", 0}, After, "One"},
      {"<ul>\n<li>Shirts\n|<li>Mugs\n</ul>\n", {"li", 0}, After, "Shirts"},
      {"<ul>\n<li>|Shirts\n<li>Mugs\n</ul>\n", {"li", 0}, Before, "Shirts"},
      {"<ul>\n<li>Shirts\n<li>Mugs\n</ul>\n|<p>x</p>", {"ul", 0}, After, "Shirts Mugs"},
      {"<ol><li>A<ul><li>a1<li>a2</ul>\n|<li>B</ol>", {"li", 0}, After, "A a1 a2"},
      {"<dl><dt>Size<dd>Large\n|<dt>Colour<dd>Red</dl>", {"dd", 0}, After, "Large"},
      // Nested tables: cells and tables count in document order, the inner ones among them.
      {"<table>\n<tr><td>Shirts\n<table><tr><td>Small</td></tr></table>\n|</td><td>Mugs</td></tr>\n</table>",
       {"table", 1}, After, "Small"},
      {"<table>\n<tr><td>Shirts\n<table><tr><td>Small</td></tr></table>\n|</td><td>Mugs</td></tr>\n</table>",
       {"td", 0}, After, "Shirts Small"},
      {"<table>\n<tr><td>Shirts\n<table><tr><td>Small</td></tr></table>\n</td><td>|Mugs</td></tr>\n</table>",
       {"td", 2}, Before, "Mugs"},
      {"<table><tr><td>One\n|<td>Two\n</table>", {"td", 0}, After, "One"},
      {"<table><tr><th>Item<td>Price\n</table>\n|<p>x", {"table", 0}, After, "Item Price"},
      {"<td>stray</td><table><tr><td>|In</table>", {"td", 0}, Before, "In"},
      // Comments and scripts holding tags make no elements.
      {"<!-- <p>old</p> -->\n<script>var s = \"<p>no</p>\";</script>\n<p>Real</p>\n|<p>Next</p>", {"p", 0}, After,
       "Real"},
      {"<p>a <!-- </p><p> --> b</p>\n|<p>c</p>", {"p", 0}, After, "a b"},
      {"<p>Sale<style>p{}</style><script>x</script></p>\n|", {"p", 0}, After, "Sale"},
      {"<textarea><p>no</textarea>\n|<p>yes</p>", {"p", 0}, Before, "yes"},
      {"<p>Hi\n|<!-- unfinished <p>", {"p", 0}, After, "Hi"},
      {"<p>Hi\n|<script>var a = '<p>';", {"p", 0}, After, "Hi"},
      {"<p>Hi\n|<a href=x", {"p", 0}, After, "Hi"},
      // A stray end tag makes an empty paragraph; a form nested in a form makes none.
      {"<p>a</p></p>\n|<p>b</p>", {"p", 2}, Before, "b"},
      {"<html><head></p></head>\n|<p>b</p>", {"p", 0}, Before, "b"},
      {"<form a>A<form b>B</form>\n|<form c>C</form>", {"form", 1}, Before, "C"},
      // Character references in the label.
      {"|<h1>Caf&eacute; &amp; Tea&nbsp;&mdash; &#8364;5 &lt;new&gt;</h1>", {"h1", 0}, Before,
       "Caf\xC3\xA9 & Tea \xE2\x80\x94 \xE2\x82\xAC""5 <new>"},
      {"|<p>Fish</div>&amp;Chips<br>to go</p>", {"p", 0}, Before, "Fish&Chips to go"},  // a stray end tag parts nothing
      {"|<p>A long line of text that goes on and on past forty characters</p>", {"p", 0}, Before,
       "A long line of text that goes on and on\xE2\x80\xA6"},
      {"|<p>\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9x</p>",
       {"p", 0}, Before,
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x80\xA6"},
      {"<p>a</p>\n<hr>\n|<p>b</p>", {"hr", 0}, After, ""},
      // A product form is named by its product: the first one before it, the last one after it.
      {"|" + kProduct + "<b>Mug</b> Qty: <input name=item value=\"Blue &amp; White Mug\"></form>", {"form", 0}, Before,
       "Blue & White Mug"},
      {kProduct + "<input name=Item value=Cup><input name=Item value=Saucer></form>\n|", {"form", 0}, After, "Saucer"},
      {"|<form action=find><input name=Item value=Cup>Search</form>", {"form", 0}, Before, "Search"},
      // CR LF pages.
      {"<p>A</p>\r\n|<p>B</p>\r\n", {"p", 0}, After, "A"},
      {"<ul>\r\n<li>A\r\n|<li>B\r\n</ul>", {"li", 0}, After, "A"},
      // The body, written or left to the parser.
      {"<html><body>\n|<p>x</p>\n</body></html>", {"body", 0}, Before, "x"},
      {"<html><body>\n<p>x</p>\n|</body></html>", {"body", 0}, After, "x"},
      {"<title>T</title>\n<p>x</p>\n|", {"body", 0}, After, "x"},
      // Without a document type a table stays in the paragraph before it; with one it ends it.
      {"<p>Intro<table><tr><td>x</table>\n|<p>Next", {"p", 0}, After, "Intro x"},
      {"<!DOCTYPE html><p>Intro|<table><tr><td>x</table>\n<p>Next", {"p", 0}, After, "Intro"},
  };
  // ASSERT_TRUE stops at the first case that finds no place, before `place` is dereferenced. Every
  // message carries the marked page, so the failing case can be found.
  for (const auto& c : cases) {
    const auto [page, offset] = Marked(c.page);
    const auto place = PlaceAtElement(page, c.element, c.side);
    ASSERT_TRUE(place) << c.page;
    EXPECT_EQ(place->offset, offset) << c.page;
    EXPECT_EQ(place->side, c.side) << c.page;
    EXPECT_EQ(place->label, c.label) << c.page;
  }
}

TEST(PlaceAtElement, ElementsTheSourceNoLongerHasAreNotFound) {
  // Each element asked for is absent from this source. There is only one p, the section is inside
  // a comment, the nested form makes no second form, and there is no td.
  const std::string page = "<p>a</p><!-- <section> --><form a><form b></form>";
  for (const RenderedElement& element : {RenderedElement{"p", 1}, RenderedElement{"section", 0},
                                         RenderedElement{"form", 1}, RenderedElement{"td", 0}})
    EXPECT_FALSE(PlaceAtElement(page, element, After)) << element.tag << element.ordinal;
}

TEST(DefaultProductPlace, AfterTheLastProductFormElseBeforeTheBodyEnd) {
  const std::string& product = kProduct;
  struct Case {
    std::string page;
    PlaceSide side;
    std::string label;
  };
  // From the cases: the place is after the last product form, even when a non-product form
  // follows. Inside a table cell it is right after "</form>", not after the line. With no product
  // form it is before "</body>" at the start of its line, else before "</html>". With neither tag
  // it is the page's end, on the After side. The label is empty whenever no product is found.
  const std::vector<Case> cases = {
      {"<body>\n" + product + "Shirt</form>\n" + product + "Mug</form>\n|<form action=find>Search</form>\n</body>",
       After, "Mug"},
      {"<body>\r\n<table><tr><td>" + product + "Shirt</form>|</td></tr></table>\r\n</body>", After, "Shirt"},
      {"<body>\n<p>No products yet</p>\n|</body>\n</html>", Before, ""},
      {"<html>\n<p>x</p>\n|</html>", Before, ""},
      {"<p>x</p>\n|", After, ""},
  };
  for (const auto& c : cases) {
    const auto [page, offset] = Marked(c.page);
    const BlockPlace place = DefaultProductPlace(page);
    EXPECT_EQ(place.offset, offset) << c.page;
    EXPECT_EQ(place.side, c.side) << c.page;
    EXPECT_EQ(place.label, c.label) << c.page;
  }
}

// Only side and label shape these sentences; every case passes offset 0. An empty label drops the
// side.
TEST(DescribePlace, NamesTheBlockOnEitherSide) {
  EXPECT_EQ(DescribePlace({0, After, "New this season"}), "New product goes after \"New this season\".");
  EXPECT_EQ(DescribePlace({0, Before, "Mugs"}), "New product goes before \"Mugs\".");
  EXPECT_EQ(DescribePlace({0, Before, ""}), "New product goes here.");
}

}  // namespace
}  // namespace vendix
