/*
 * Unit tests for MakeSingleItemForm, RequiredFieldMessage and ProcessStep. Most compare the
 * generated HTML byte for byte with CRLF-terminated lines built by Lines, or search it for exact
 * fragments. Together they pin down field order, the formatted and plain layouts, quantity shapes,
 * option numbering and skipping, attribute escaping, record separators, and how the wizard step
 * stores and refreshes the current record.
 */
#include <gtest/gtest.h>

#include "generate/product_forms.h"
#include "model/option_order.h"
#include "test_support.h"

namespace vendix {
namespace {

using testing::Lines;
using testing::Product;
using testing::WithOptions;

// The US format is what produces "$12.95", "$15.00" and "$1,234.50" in the expected text.
const UsMoneyFormat kMoney;

// Only the client code is set. includeFormat is left at its default, which the first test shows is
// on, since its output carries font and bold tags.
FormOptions TestOptions() {
  FormOptions options;
  options.clientCode = "test";
  return options;
}

// Shared so the separator, message and ProcessStep tests can compare against the form of a single
// T-shirt.
ItemPtr TShirt() {
  auto item = Product("T-Shirt", "12.95");
  item->PartNo = "TS1";
  return item;
}

// Formatted layout: the name in a size +1 bold font, a bold visible price next to the hidden raw
// price, then an empty <br> and a second <br> before the default submit text. The action has no
// target attribute when none is set.
TEST(SingleItemForm, TShirtExampleByteForByte) {
  EXPECT_EQ(MakeSingleItemForm({TShirt()}, TestOptions(), kMoney),
            Lines({"<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\">",
                   "<font size=+1><b>T-Shirt</b></font><br>",
                   "<input type=hidden name=\"PartNo\" value=\"TS1\">",
                   "<input type=hidden name=\"Item\" value=\"T-Shirt\">",
                   "Qty: <input type=text name=\"Qty\" value=\"1\" size=3>",
                   "<b>Price: $12.95</b>",
                   "<input type=hidden name=\"Price\" value=\"12.95\">",
                   "<br>",
                   "<br><input type=submit value=\"Add To Shopping Cart\">",
                   "</form>"}));
}

// The price " 4.50 " is shown as "$4.50" but its hidden field keeps the spaces. Weight gets a
// hidden field only, with no visible line.
TEST(SingleItemForm, EveryFieldWithoutFormattingTags) {
  auto item = Product("Mug", " 4.50 ");
  item->Weight = "2";
  item->Shipping = "15";
  item->LinkToURL = "/mug.html";
  item->SendTo = "/thanks.html";
  item->ImageInput = "/mug.jpg";
  item->AccCatagory = "Kitchen";
  item->Discount = "1-3:10;5+:-1";
  item->AddImage = "/buy.gif";
  FormOptions options = TestOptions();
  options.includeFormat = false;
  options.target = "main";
  options.cgiDir = "/scripts/";
  // The irregular "type =hidden" and "Value=" spellings are part of the expected bytes. The
  // trailing "" adds the extra empty line that every plain-layout form ends with.
  EXPECT_EQ(MakeSingleItemForm({item}, options, kMoney),
            Lines({"<form method=post action=\"/scripts/vendix.exe/test-AddItem\" target=\"main\">",
                   "Mug",
                   "<input type=hidden name=\"PartNo\" value=\"\">",
                   "<input type=hidden name=\"Item\" value=\"Mug\">",
                   "Qty: <input type=text name=\"Qty\" value=\"1\" size=3>",
                   "Price: $4.50",
                   "<input type=hidden name=\"Price\" value=\" 4.50 \">",
                   "<input type=hidden name=\"Weight\" value=\"2\">",
                   "Shipping: $15.00",
                   "<input type=hidden name=\"Shipping\" value=\"15\">",
                   "<input type =hidden name=\"url\" value=\"/mug.html\">",
                   "<input type=hidden name=\"SendTo\" Value=\"/thanks.html\">",
                   "<input type=hidden name=\"Image\" value=\"/mug.jpg\">",
                   "<input type=hidden name=\"AccountingCategory\" value=\"Kitchen\">",
                   "<input type=hidden name=\"discount\" value=\"1-3:10;5+:-1\">",
                   "<input type=image src=\"/buy.gif\" alt=\"Add To Shopping Cart\">",
                   "</form>",
                   ""}));
}

// A shipping value of only spaces writes neither the visible line nor the hidden field, unlike the
// required fields, where blanks count as content.
TEST(SingleItemForm, ShippingOfBlanksWritesNeitherLine) {
  auto item = Product("Mug", "4");
  item->Shipping = "   ";
  const std::string html = MakeSingleItemForm({item}, TestOptions(), kMoney);
  EXPECT_EQ(html.find("Shipping"), std::string::npos);
}

// Formatted shipping is written in a size -1 bold font with a thousands separator, directly
// followed by its hidden raw value.
TEST(SingleItemForm, FormattedShippingLine) {
  auto item = Product("Mug", "4");
  item->Shipping = "1234.5";
  EXPECT_NE(MakeSingleItemForm({item}, TestOptions(), kMoney)
                .find("<font size=-1><b>Shipping: $1,234.50</b></font>\r\n<input type=hidden name=\"Shipping\" "
                      "value=\"1234.5\">\r\n"),
            std::string::npos);
}

// Each record's own quantity string is split on ';'. A trailing ';' ("1;2;3;") yields an extra
// empty option, while "5;10" yields none.
TEST(SingleItemForm, QuantityShapesUseEachRecordsOwnQuantity) {
  auto first = Product("A", "1", "1;2;3;");
  auto second = Product("B", "1", "5;10");
  FormOptions options = TestOptions();
  options.qtyDrop = true;
  const std::string html = MakeSingleItemForm({first, second}, options, kMoney);
  EXPECT_NE(html.find(Lines({"Qty: <select name=\"Qty\">", "<option value=\"1\">1</option>",
                             "<option value=\"2\">2</option>", "<option value=\"3\">3</option>",
                             "<option value=\"\"></option>", "</select>",
                             "<input type=hidden name=\"QtyDrop\" value=\"1;2;3;\">"})),
            std::string::npos);
  EXPECT_NE(html.find(Lines({"Qty: <select name=\"Qty\">", "<option value=\"5\">5</option>",
                             "<option value=\"10\">10</option>", "</select>",
                             "<input type=hidden name=\"QtyDrop\" value=\"5;10\">"})),
            std::string::npos);

  // The hidden Qty then carries the whole list string "1;2;3;" rather than one quantity.
  options.hideQty = true;  // hiding wins over the drop-down
  EXPECT_NE(MakeSingleItemForm({first}, options, kMoney).find("<input type=hidden name=\"Qty\" value=\"1;2;3;\">\r\n"),
            std::string::npos);
}

// Message format: a leading space, the count with singular or plural wording, and the names in
// brackets. Price is joined with " and " and the other names with ", ", then three spaces before
// "Click Back". An empty string means nothing is missing.
TEST(SingleItemForm, RequiredFieldMessages) {
  struct Case {
    const char* name;
    const char* qty;
    const char* price;
    const char* message;
  } cases[] = {
      {"", "1", "2", " 1 field has been left blank (Name)   Click Back to enter all information."},
      {"A", "", "2", " 1 field has been left blank (Quantity)   Click Back to enter all information."},
      {"A", "1", "", " 1 field has been left blank (Price)   Click Back to enter all information."},
      {"", "", "2", " 2 fields have been left blank (Name, Quantity)   Click Back to enter all information."},
      {"", "1", "", " 2 fields have been left blank (Name and Price)   Click Back to enter all information."},
      {"A", "", "", " 2 fields have been left blank (Quantity and Price)   Click Back to enter all information."},
      {"", "", "", " 3 fields have been left blank (Name, Quantity and Price)   Click Back to enter all information."},
      {"A", "1", "2", ""},
      {" ", " ", " ", ""},  // blanks count as content
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Product takes the price second and the quantity third, so the case fields are passed out of
    // their declared order.
    EXPECT_EQ(RequiredFieldMessage(*Product(c.name, c.price, c.qty)), c.message);
  }
}

// A record with missing fields is replaced by its message alone, still followed by CRLF. The usual
// <P> separators stay in place, and the complete record in the middle is written exactly as on its
// own.
TEST(SingleItemForm, MessagesReplaceOnlyTheirRecordsForm) {
  FormOptions options = TestOptions();
  const std::string html =
      MakeSingleItemForm({Product("", "1"), TShirt(), Product("", "")}, options, kMoney);
  const std::string tshirt = MakeSingleItemForm({TShirt()}, options, kMoney);
  EXPECT_EQ(html, " 1 field has been left blank (Name)   Click Back to enter all information.\r\n"
                  "<P>\r\n" + tshirt +
                  "<P>\r\n 2 fields have been left blank (Name and Price)   Click Back to enter all information.\r\n");
}

// Formatted records are joined by "<P>\r\n"; plain ones each end in an empty line and are simply
// concatenated. An empty list gives an empty string.
TEST(SingleItemForm, RecordsAreSeparatedByFormattingOrAnEmptyLine) {
  FormOptions options = TestOptions();
  const std::string one = MakeSingleItemForm({TShirt()}, options, kMoney);
  EXPECT_EQ(MakeSingleItemForm({TShirt(), TShirt()}, options, kMoney), one + "<P>\r\n" + one);
  options.includeFormat = false;
  const std::string plain = MakeSingleItemForm({TShirt()}, options, kMoney);
  EXPECT_EQ(plain.substr(plain.size() - 11), "</form>\r\n\r\n");
  EXPECT_EQ(MakeSingleItemForm({TShirt(), TShirt()}, options, kMoney), plain + plain);
  EXPECT_EQ(MakeSingleItemForm({}, options, kMoney), "");
}

// Options are numbered by position. A nameless option and an unknown type ("Slider") write nothing
// but still use up their numbers, so p2 and p9 must never appear. Type names match in any case,
// and an empty multi-line value falls back to 30 columns by 3 rows.
TEST(SingleItemForm, OptionsOfEveryType) {
  auto item = WithOptions(Product("Shirt", "10"),
                          {{"Size", "S:partno=A1,price=12;M", "Drop Down List"},
                           {"", "x", "Drop Down List"},  // no name: skipped, number not reused
                           {"Color", "Red:partno=B1;Blue", "Radio Buttons"},
                           {"Gift Wrapped", "Yes:price=+2;No", "Check Box"},
                           {"Name On Back", "", "Text Box"},
                           {"Greeting Card Message", "29;3", "Multi-line Text Box"},
                           {"Note", "", "multi-line text box"},
                           {"Web Reference", "/Products.html", "Hidden"},
                           {"Odd", "v", "Slider"},
                           {"Empty", "", "Drop Down List"}});
  const std::string html = MakeSingleItemForm({item}, TestOptions(), kMoney);
  const std::string expected = Lines({
      "<br>",
      "<b>Size:</b><br>",
      "<select name=\"p1\">",
      "<option value=\"S\">S",
      "<option value=\"M\">M",
      "</select><br>",
      "<input type=hidden name=\"t1\" value=\"d-Size;S:partno=A1,price=12;M\">",
      "<b>Color:</b><br>",
      "<input type=radio name=\"p3\" value=\"Red\">Red<br>",
      "<input type=radio name=\"p3\" value=\"Blue\">Blue<br>",
      "<input type=hidden name=\"t3\" value=\"r-Color;Red:partno=B1;Blue\">",
      "<input type=checkbox value=\"Yes\" name=\"p4\">Gift Wrapped<br>",
      "<input type=hidden name=\"t4\" value=\"c-Gift Wrapped;Yes:price=+2;No\">",
      "<b>Name On Back:</b> ",
      "<input type=text name=\"p5\"><br>",
      "<input type=hidden name=\"t5\" value=\"t-Name On Back\">",
      "<b>Greeting Card Message:</b><br> ",
      "<textarea name=\"p6\" rows=3 cols=29 wrap=physical></textarea><br>",
      "<input type=hidden name=\"t6\" value=\"m-Greeting Card Message;29;3\"> ",
      "<b>Note:</b><br> ",
      "<textarea name=\"p7\" rows=3 cols=30 wrap=physical></textarea><br>",
      "<input type=hidden name=\"t7\" value=\"m-Note;30;3\"> ",
      "<input type=hidden name=\"p8\" value=\"/Products.html\">",
      "<input type=hidden name=\"t8\" value=\"h-Web Reference;/Products.html\">",
      "<b>Empty:</b><br>",
      "<select name=\"p10\">",
      "<option value=\"\">",
      "</select><br>",
      "<input type=hidden name=\"t10\" value=\"d-Empty;\">",
      "<br><input type=submit value=\"Add To Shopping Cart\">",
  });
  // The block starts with the "<br>" that follows the price. The check box shows its name after
  // the box without a bold label, and the hidden option writes no label at all.
  EXPECT_NE(html.find(expected), std::string::npos) << html;
  EXPECT_EQ(html.find("p2"), std::string::npos);
  EXPECT_EQ(html.find("p9"), std::string::npos);
}

TEST(SingleItemForm, AMovedOptionTakesTheFieldNumbersOfItsNewPlace) {
  auto item = WithOptions(Product("Shirt", "10"), {{"Size", "S;M", "Drop Down List"}, {"Note", "", "Text Box"}});
  // MoveOption returns the option's new index. Field numbers follow the current order, so the
  // moved Note becomes p1 and Size becomes p2.
  ASSERT_EQ(MoveOption(*item->mcolOptions, 1, MoveDirection::Up), 0u);
  const std::string html = MakeSingleItemForm({item}, TestOptions(), kMoney);
  const std::string expected = Lines({
      "<b>Note:</b> ",
      "<input type=text name=\"p1\"><br>",
      "<input type=hidden name=\"t1\" value=\"t-Note\">",
      "<b>Size:</b><br>",
      "<select name=\"p2\">",
  });
  EXPECT_NE(html.find(expected), std::string::npos) << html;
  EXPECT_NE(html.find("<input type=hidden name=\"t2\" value=\"d-Size;S;M\">"), std::string::npos) << html;
}

// Without formatting, each label loses its <b> tags but keeps its colon, trailing space and line
// end, while the select still closes with "<br>".
TEST(SingleItemForm, OptionLabelLinesWithoutFormattingTags) {
  auto item = WithOptions(Product("Shirt", "10"), {{"Size", "S", "Drop Down List"},
                                                   {"Color", "Red", "Radio Buttons"},
                                                   {"Text", "", "Text Box"},
                                                   {"Msg", "", "Multi-line Text Box"}});
  FormOptions options = TestOptions();
  options.includeFormat = false;
  const std::string html = MakeSingleItemForm({item}, options, kMoney);
  for (const char* line : {"\r\nSize:\r\n<select", "</select><br>\r\n", "\r\nColor:\r\n<input type=radio",
                           "\r\nText: \r\n<input type=text name=\"p3\"><br>", "\r\nMsg: \r\n<textarea"})
    EXPECT_NE(html.find(line), std::string::npos) << line;
}

// Quoted attribute values (action, target, hidden values, option values, button text) escape &, ",
// < and >. Visible text such as the name, label and option text is written raw.
TEST(SingleItemForm, QuotedValuesAreEscapedVisibleTextIsNot) {
  auto item = WithOptions(Product("12\" Pizza <b>", "9"), {{"Crust & \"Size\"", "Thin <x>;Deep", "Drop Down List"}});
  item->AddItemText = "Buy \"now\"";
  FormOptions options = TestOptions();
  options.clientCode = "a\"b";
  options.target = "t&t";
  const std::string html = MakeSingleItemForm({item}, options, kMoney);
  for (const char* text :
       {"action=\"/cgi-bin/vendix.exe/a&quot;b-AddItem\" target=\"t&amp;t\">",
        "<font size=+1><b>12\" Pizza <b></b></font><br>", "name=\"Item\" value=\"12&quot; Pizza &lt;b&gt;\">",
        "<b>Crust & \"Size\":</b><br>", "<option value=\"Thin &lt;x&gt;\">Thin <x>\r\n",
        "value=\"d-Crust &amp; &quot;Size&quot;;Thin &lt;x&gt;;Deep\">", "value=\"Buy &quot;now&quot;\">"})
    EXPECT_NE(html.find(text), std::string::npos) << text;
}

// ProcessStep with step 1 stores nothing and writes no HTML. Step 2 appends the current fields as
// a record and writes the form for the whole list.
TEST(ProcessStep, AppendsOnceThenRefreshesInPlace) {
  WizardModel model;
  model.Load();
  model.fields.Item = "T-Shirt";
  model.fields.Price = "12.95";
  model.fields.PartNo = "TS1";
  FormOptions options = TestOptions();

  ProcessStep(model, 1, options, kMoney);
  EXPECT_TRUE(model.colItems.empty());
  EXPECT_EQ(model.fields.HTMLCode, "");

  ProcessStep(model, 2, options, kMoney);
  EXPECT_EQ(model.fields.HTMLCode, MakeSingleItemForm({TShirt()}, options, kMoney));

  model.fields.Price = "13";
  model.Activate();  // a dialog closed over the window: the same record must not be listed twice
  // After Activate, step 2 must update the stored record in place, so the list still holds one
  // item and that item carries the new price.
  ProcessStep(model, 2, options, kMoney);
  ASSERT_EQ(model.colItems.size(), 1u);
  EXPECT_EQ(model.colItems[0]->Price, "13");

  // In multi-item mode, a record started with NewItem is appended as a second record, and the HTML
  // marks it with an "<!--Item 2-->" comment.
  options.multiItem = true;
  model.NewItem();
  model.fields.Item = "Mug";
  model.fields.Price = "4";
  ProcessStep(model, 2, options, kMoney);
  ASSERT_EQ(model.colItems.size(), 2u);
  EXPECT_NE(model.fields.HTMLCode.find("<!--Item 2-->"), std::string::npos);
}

}  // namespace
}  // namespace vendix
