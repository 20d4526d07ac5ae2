#include <gtest/gtest.h>

#include "host/form_reader.h"

namespace vendix {
namespace {

TEST(GetFieldValue, ReadsTheFirstFieldOfThatName) {
  struct Case {
    std::string_view html;
    std::string_view name;
    std::string_view value;
    std::string_view type;
  };
  const Case cases[] = {
      {R"(<input type=text name="Qty" value="2" size=3>)", "qty", "2", "text"},
      {"<input type=hidden name=Qty value=5>", "Qty", "5", "hidden"},
      {R"(<input type=hidden name="Price" value="1">)", "Item", "", ""},
      {R"(<input type=hidden name="SendTo" Value="a@b">)", "SendTo", "a@b", "hidden"},
      // Whole names only: "Qty" is not "QtyDrop", "t1" is not "t10".
      {R"(<input type=hidden name="QtyDrop" value="1;2">)", "Qty", "", ""},
      {R"(<input type=hidden name="t10" value="h-X;1"><input type=hidden name="t1" value="t-Y">)", "t1", "t-Y", "hidden"},
      // The first field of the name wins, also when it has no value.
      {"<select name=\"Qty\">\r\n<option value=\"1\">1</option>\r\n</select>\r\n"
       R"(<input type=hidden name="Qty" value="3">)",
       "Qty", "", ""},
      // A filler's `value = ""` is no value; a quoted value without its end quote neither.
      {R"(<input type=hidden name="t4" value = "">)", "t4", "", "hidden"},
      {R"(<input type=hidden name="t4" value="abc>)", "t4", "", "hidden"},
      // Names outside tags and in comments do not count.
      {"name=\"Item\" value=\"text\"<!-- <input name=\"Item\" value=\"old\"> -->"
       R"(<input type=hidden name="Item" value="real">)",
       "Item", "real", "hidden"},
      // A quoted value may hold blanks and ">"; character references are decoded.
      {R"(<input type=hidden name="Item" value="12&quot; Pizza &amp; more &#62; &#x41;">)", "Item",
       "12\" Pizza & more > A", "hidden"},
      {R"(<input type=hidden name="Item" value="a > b">)", "Item", "a > b", "hidden"},
      // The url line of the one-item form has "type =hidden", which is no type.
      {R"(<input type =hidden name="url" value="/x.html">)", "URL", "/x.html", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetFieldValue(c.html, c.name), c.value) << c.html;
    EXPECT_EQ(GetFieldType(c.html, c.name), c.type) << c.html;
  }
}

}  // namespace
}  // namespace vendix
