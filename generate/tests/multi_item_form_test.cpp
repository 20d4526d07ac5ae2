/*
 * Checks the multi-item add-to-cart form: one form posting to the client's AddItem command, with
 * one block per product record headed by an <!--Item N--> comment. The presence flags and the
 * option count make every record write the same fields, using empty hidden fillers where a record
 * lacks a value or option, so each record posts the same names. The formatting option adds bold
 * and line-break markup. Radio-button options are written as drop-down lists. Only the first
 * record is checked for required fields, and only the last record's caption or image makes the
 * single submit button.
 */
#include <gtest/gtest.h>

#include "generate/product_forms.h"
#include "test_support.h"

namespace vendix {
namespace {

using testing::Lines;
using testing::Product;
using testing::WithOptions;

// Money format behind shown prices such as "Price: $12.95".
const UsMoneyFormat kMoney;

// Options for a multi-item form for client code test; formatting keeps its default, which the
// first test shows is on (bold name and price).
FormOptions TestOptions() {
  FormOptions options;
  options.clientCode = "test";
  options.multiItem = true;
  return options;
}

TEST(MultiItemForm, OneRecordAsTheExample) {
  auto item = Product("T-Shirt", "12.95");
  item->PartNo = "TS1";
  // The third argument is the number of option slots every record gets; this record has no
  // options, so it is 0.
  EXPECT_EQ(MakeMultiItemForm({item}, {}, 0, TestOptions(), kMoney),
            Lines({"<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\">",
                   "",
                   "<!--Item 1-->",
                   "<font size=+1><b>T-Shirt</b></font><br>",
                   "<input type=hidden name=\"PartNo\" value=\"TS1\">",
                   "<input type=hidden name=\"Item\" value=\"T-Shirt\">",
                   "Qty: <input type=text name=\"Qty\" value=\"1\" size=3>",
                   "<b>Price: $12.95</b>",
                   "<input type=hidden name=\"Price\" value=\"12.95\">",
                   "<br><input type=submit value=\"Add To Shopping Cart\">"}) +
                "</form>");
}

// Each set presence flag adds its hidden field to every record, empty where the record has no
// value, so record A gets an empty Weight and record B gets Weight 3. The option count 2 makes
// record B, which has no options, write empty hidden p1/t1 and p2/t2 so both records post the same
// names in the same order. The differing spacing and capitalisation of the hidden fields are
// pinned as written.
TEST(MultiItemForm, PresenceFlagsAndFillersGiveEveryRecordTheSameFields) {
  auto first = WithOptions(Product("A", "1"), {{"Size", "S;M", "Drop Down List"}, {"Note", "", "Text Box"}});
  auto second = Product("B", "2");
  second->Weight = "3";
  PresenceFlags presence;
  presence.blnHasWeight = true;
  presence.blnHasShipping = true;
  presence.blnHasLinkToURL = true;
  presence.blnHasSendTo = true;
  presence.blnHasImageInput = true;
  presence.blnHasAccCatagory = true;
  presence.blnHasDiscount = true;
  FormOptions options = TestOptions();
  // Formatting off leaves the name and price as plain text, puts no <br> before the button, and
  // writes option labels without bold.
  options.includeFormat = false;
  const std::string html = MakeMultiItemForm({first, second}, presence, 2, options, kMoney);
  EXPECT_EQ(html, Lines({"<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\">",
                         "",
                         "<!--Item 1-->",
                         "A",
                         "<input type=hidden name=\"PartNo\" value=\"\">",
                         "<input type=hidden name=\"Item\" value=\"A\">",
                         "Qty: <input type=text name=\"Qty\" value=\"1\" size=3>",
                         "Price: $1",
                         "<input type=hidden name=\"Price\" value=\"1\">",
                         "<input type=hidden name=\"Weight\" value=\"\">",
                         "<input type=hidden name=\"Shipping\" value=\"\">",
                         "<input type = hidden name=\"url\" value=\"\">",
                         "<input type=hidden name=\"SendTo\" Value=\"\">",
                         "<input type=hidden name=\"Image\" Value=\"\">",
                         "<input type=hidden name=\"AccountingCategory\" Value=\"\">",
                         "Size:",
                         "<select name=\"p1\">",
                         "<option value=\"S\">S",
                         "<option value=\"M\">M",
                         "</select>",
                         "<input type=hidden name=\"t1\" value=\"d-Size;S;M\">",
                         "Note: ",
                         "<input type=text name=\"p2\">",
                         "<input type=hidden name=\"t2\" value=\"t-Note\">",
                         "<input type=hidden name=\"discount\" value=\"\">",
                         "",
                         "<!--Item 2-->",
                         "B",
                         "<input type=hidden name=\"PartNo\" value=\"\">",
                         "<input type=hidden name=\"Item\" value=\"B\">",
                         "Qty: <input type=text name=\"Qty\" value=\"1\" size=3>",
                         "Price: $2",
                         "<input type=hidden name=\"Price\" value=\"2\">",
                         "<input type=hidden name=\"Weight\" value=\"3\">",
                         "<input type=hidden name=\"Shipping\" value=\"\">",
                         "<input type = hidden name=\"url\" value=\"\">",
                         "<input type=hidden name=\"SendTo\" Value=\"\">",
                         "<input type=hidden name=\"Image\" Value=\"\">",
                         "<input type=hidden name=\"AccountingCategory\" Value=\"\">",
                         "<input type=hidden name=\"p1\" value = \"\">",
                         "<input type=hidden name=\"t1\" value = \"\">",
                         "<input type=hidden name=\"p2\" value = \"\">",
                         "<input type=hidden name=\"t2\" value = \"\">",
                         "<input type=hidden name=\"discount\" value=\"\">",
                         "<input type=submit value=\"Add To Shopping Cart\">"}) +
                      "</form>");
}

// With formatting on, a drop-down ends in </select><br>, a <P> line separates records, and no
// standalone <br> line follows record A's hidden Price field.
TEST(MultiItemForm, FormattingSeparatesRecordsAndClosesDropDowns) {
  auto first = WithOptions(Product("A", "1"), {{"Size", "S", "Drop Down List"}});
  const std::string html = MakeMultiItemForm({first, Product("B", "2")}, {}, 1, TestOptions(), kMoney);
  EXPECT_NE(html.find("</select><br>\r\n"), std::string::npos);
  EXPECT_NE(html.find("\r\n<P>\r\n\r\n<!--Item 2-->\r\n"), std::string::npos);
  EXPECT_EQ(html.find("Price: $1</b>\r\n<input type=hidden name=\"Price\" value=\"1\">\r\n<br>\r\n"),
            std::string::npos);  // no <br> line after the fields
}

// In both formatting modes a radio group becomes a select. The visible values drop modifiers such
// as partno, while the type field keeps its r- prefix and the whole choice list.
TEST(MultiItemForm, RadioButtonsAreWrittenAsADropDownList) {
  auto item = WithOptions(Product("A", "1"), {{"Color", "Red:partno=B1;Blue", "Radio Buttons"}});
  for (bool format : {true, false}) {
    FormOptions options = TestOptions();
    options.includeFormat = format;
    const std::string html = MakeMultiItemForm({item, Product("B", "2")}, {}, 1, options, kMoney);
    EXPECT_NE(html.find(Lines({format ? "<b>Color:</b><br>" : "Color:", "<select name=\"p1\">",
                               "<option value=\"Red\">Red", "<option value=\"Blue\">Blue",
                               format ? "</select><br>" : "</select>",
                               "<input type=hidden name=\"t1\" value=\"r-Color;Red:partno=B1;Blue\">"})),
              std::string::npos)
        << html;
    // No radio input appears anywhere in the form.
    EXPECT_EQ(html.find("type=radio"), std::string::npos);
  }
}

// When the first record lacks its name and price, the whole result is an error message counting
// the blank fields instead of a form, while a blank name on a later record is written as an empty
// hidden Item.
TEST(MultiItemForm, OnlyTheFirstRecordIsCheckedForRequiredFields) {
  FormOptions options = TestOptions();
  EXPECT_EQ(MakeMultiItemForm({Product("", "", "1"), Product("B", "2")}, {}, 0, options, kMoney),
            " 2 fields have been left blank (Name and Price)   Click Back to enter all information.");
  const std::string html = MakeMultiItemForm({Product("A", "1"), Product("", "2")}, {}, 0, options, kMoney);
  EXPECT_NE(html.find("<input type=hidden name=\"Item\" value=\"\">"), std::string::npos);
}

// The button caption comes from the last record only. An empty caption there is replaced with the
// default inside the record itself, so the call changes its input.
TEST(MultiItemForm, LastRecordsButtonAndDefaultCaption) {
  auto first = Product("A", "1");
  first->AddItemText = "Ignored";
  auto last = Product("B", "2");
  last->AddItemText = "";
  const std::string html = MakeMultiItemForm({first, last}, {}, 0, TestOptions(), kMoney);
  EXPECT_NE(html.find("<br><input type=submit value=\"Add To Shopping Cart\">\r\n</form>"), std::string::npos);
  EXPECT_EQ(last->AddItemText, "Add To Shopping Cart");
  EXPECT_EQ(html.find("Ignored"), std::string::npos);

  // When the last record has an add image, the button becomes an image input, and its empty
  // caption is left empty and written as alt="".
  auto pictured = Product("C", "3");
  pictured->AddItemText = "";
  pictured->AddImage = "/buy.gif";
  EXPECT_NE(MakeMultiItemForm({pictured}, {}, 0, TestOptions(), kMoney).find("<input type=image src=\"/buy.gif\" alt=\"\">"),
            std::string::npos);
  EXPECT_EQ(pictured->AddItemText, "");
}

}  // namespace
}  // namespace vendix
