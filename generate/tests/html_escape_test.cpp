/*
 * Checks that EscapeAttr turns only the double quote, <, > and & into entities, leaving
 * apostrophes and UTF-8 bytes alone, and that DecodeCharRefs undoes it and reads decimal and hex
 * numeric references into UTF-8.
 */
#include <gtest/gtest.h>

#include "generate/html_escape.h"

namespace vendix {
namespace {

TEST(HtmlEscape, EscapesTheFourCharacters) {
  EXPECT_EQ(EscapeAttr("12\" <Pizza> & 'more'"), "12&quot; &lt;Pizza&gt; &amp; 'more'");
  EXPECT_EQ(EscapeAttr("caf\xC3\xA9"), "caf\xC3\xA9");
}

TEST(HtmlEscape, DecodeUndoesEscapeAndReadsNumericReferences) {
  for (const char* text : {"12\" <Pizza> & 'more'", "&amp;lt;", "a&b;c", ""})
    EXPECT_EQ(DecodeCharRefs(EscapeAttr(text)), text);
  // Other named references, incomplete or invalid numeric references, and &#0; all come through
  // unchanged.
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"&#34;&#x22;&#X3C;&apos;", "\"\"<'"},
      {"&#233;", "\xC3\xA9"},
      {"&#x20AC;", "\xE2\x82\xAC"},
      {"&nbsp; &bogus; & &#; &#xZZ; &#0;", "&nbsp; &bogus; & &#; &#xZZ; &#0;"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeCharRefs(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace vendix
