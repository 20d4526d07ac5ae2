/*
 * Tests two page scanners: FormSpans, which lists the forms a page counts, and FormIndexAt, which
 * maps a byte offset to the index of the counted form that holds it. Forms written inside
 * comments, scripts, textareas or styles are not counted. A form opened while another is still
 * open is not counted either. Begins reduces the spans to their start offsets, so each case can
 * name its forms by the text they start with.
 */
#include "host/form_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vendix::html {
namespace {

// The start offset of every counted form.
std::vector<std::size_t> Begins(std::string_view page) {
  std::vector<std::size_t> begins;
  for (const auto& form : FormSpans(page)) begins.push_back(form.begin);
  return begins;
}

TEST(FormSpans, CountsFormsAsTheBrowserDoes) {
  struct Case {
    std::string page;
    std::vector<std::string> counted;  // the text each counted form starts with
  };
  // Other rules these cases show: "<formx>" is no form tag, a quoted ">" does not end the tag, and
  // an unclosed form still counts. An unclosed script swallows the rest of the page. In the nested
  // case "<form j>" is dropped, while "<form k>", which opens after the shared end tag, counts.
  const std::vector<Case> cases = {
      {"<p>x</p><FORM a=1></form> <form b=2></form>", {"<FORM a=1>", "<form b=2>"}},
      {"<!-- <form c> --><form d></form>", {"<form d>"}},
      {"<script>document.write('<form e>')</script><form f></form>", {"<form f>"}},
      {"<textarea><form g></textarea><style>x{}</style><form h></form>", {"<form h>"}},
      {"<form i><form j></form><form k></form>", {"<form i>", "<form k>"}},  // nested: dropped
      {"<formx><form title=\"a>b\"></form>", {"<form title=\"a>b\">"}},
      {"<form l>unclosed", {"<form l>"}},
      {"<script>unclosed <form m>", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::size_t> expected;
    // The find calls return the first match, and each counted text first occurs where its form
    // begins, so every offset is that form's start.
    for (const auto& text : c.counted) expected.push_back(c.page.find(text));
    EXPECT_EQ(Begins(c.page), expected) << c.page;
  }
}

TEST(FormIndexAt, MapsOffsetsToTheEnclosingForm) {
  const std::string page = "<p>top</p>\n<form a>A</form>\n<p>mid</p>\n<form b>B</form>\n<form c>C";
  struct Case {
    std::size_t offset;
    std::optional<std::size_t> index;
  };
  const std::vector<Case> cases = {
      {0, std::nullopt},
      {page.find("<form a"), 0},
      {page.find("A<"), 0},
      {page.find("</form>") + 6, 0},  // the end tag's ">"
      {page.find("</form>") + 7, std::nullopt},
      {page.find("mid"), std::nullopt},
      {page.find("B"), 1},
      {page.find("C"), 2},
      {page.size(), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FormIndexAt(page, c.offset), c.index) << c.offset;
}

}  // namespace
}  // namespace vendix::html
