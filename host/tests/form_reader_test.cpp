/*
 * Tests reading an existing product form back into a WizardModel. ReadFormBlock parses the text
 * after the opening tag: the hidden fields, the numbered option fields, the shape of the quantity
 * input, the discount rows, the button, the target and the currency symbol. ReadProductForm finds
 * the form around the cursor in a TextPage, inserts a marker at the cursor and stores the text
 * before and after the cut in PageState. It switches to multi-item reading when the form has item
 * comments. For an unaccepted host version or a missing page it shows one message and leaves the
 * page untouched.
 */
#include "host/form_reader.h"

#include <gtest/gtest.h>

#include <tuple>

#include "generate/form_options.h"
#include "generate/product_forms.h"
#include "host/host_messages.h"
#include "page_test_support.h"

namespace vendix {
namespace {

using testing::kTShirtForm;
using testing::PageAt;
using testing::RecordingMessages;

using testing::kOpen;

// Builds one hidden input ending in CR LF; name and value are inserted raw, so the caller writes
// any entities itself.
std::string Hidden(std::string_view name, std::string_view value) {
  return "<input type=hidden name=\"" + std::string(name) + "\" value=\"" + std::string(value) + "\">\r\n";
}

// Each call reads into a fresh default model; the tag defaults to kOpen, the opening tag the test
// support shares.
WizardModel Read(const std::string& block, const std::string& tag = kOpen) {
  WizardModel model;
  ReadFormBlock(block, tag, model);
  return model;
}

TEST(ReadFormBlock, RestoresTheProduct) {
  const std::string_view form = kTShirtForm;
  // kTShirtForm starts with kOpen, so dropping that many bytes leaves just the block that follows
  // the tag.
  const WizardModel model = Read(std::string(form.substr(kOpen.size())));
  const WizardFields& f = model.fields;
  EXPECT_EQ(f.Item, "T-Shirt");
  EXPECT_EQ(f.PartNo, "TS1");
  EXPECT_EQ(f.Qty, "1");
  EXPECT_EQ(f.Price, "12.95");
  EXPECT_EQ(f.CurrencySymbol, "$");
  EXPECT_EQ(f.bwAddItemText, "Add To Shopping Cart");
  EXPECT_FALSE(f.HideQty);
  EXPECT_FALSE(f.chkQtyDrop);
  EXPECT_EQ(f.bwTarget, "");
  EXPECT_TRUE(model.colOptions->empty());

  // Mixes spellings the reader must accept: a space before "=", a capital "Value", and entities
  // such as &quot; and &amp; that are decoded. Spaces inside a value are kept, as " 5 " shows, and
  // Image lands in bwImageInput.
  const WizardModel more = Read(Hidden("Item", "12&quot; Pizza &amp; Co") + Hidden("Weight", "2") +
                                "<input type =hidden name=\"url\" value=\"/p?a=1&amp;b=2\">\r\n" +
                                "<input type=hidden name=\"SendTo\" Value=\"a@b.c\">\r\n" + Hidden("Shipping", " 5 ") +
                                "<input type=hidden name=\"Image\" Value=\"/i.png\">\r\n" +
                                Hidden("AccountingCategory", "Food"));
  EXPECT_EQ(more.fields.Item, "12\" Pizza & Co");
  EXPECT_EQ(more.fields.Weight, "2");
  EXPECT_EQ(more.fields.URL, "/p?a=1&b=2");
  EXPECT_EQ(more.fields.SendTo, "a@b.c");
  EXPECT_EQ(more.fields.Shipping, " 5 ");
  EXPECT_EQ(more.fields.bwImageInput, "/i.png");
  EXPECT_EQ(more.fields.AccountingCategory, "Food");
}

TEST(ReadFormBlock, ReadsOptionsFromTheirTypeFields) {
  struct Case {
    std::string field;
    OptionTypeClass option;  // name, value, type
  };
  // The letter before "-" picks the option type, and an unknown letter such as "x" becomes the
  // type itself. For "t" the whole rest is the name, so "Engraving; two lines" keeps its ";". For
  // other letters the first ";" splits the name from the value, as in "m-Greeting Card
  // Message;29;3" giving "29;3". Entities are decoded in both parts.
  const Case cases[] = {
      {"t-Gift Message", {"Gift Message", "", "Text Box"}},
      {"t-Engraving; two lines", {"Engraving; two lines", "", "Text Box"}},
      {"m-Greeting Card Message;29;3", {"Greeting Card Message", "29;3", "Multi-line Text Box"}},
      {"d-Color;Red:partno=B631a;Blue:partno=B631b", {"Color", "Red:partno=B631a;Blue:partno=B631b", "Drop Down List"}},
      {"r-Size;S;M;", {"Size", "S;M;", "Radio Buttons"}},
      {"c-Gift Wrap;Yes:price=+2", {"Gift Wrap", "Yes:price=+2", "Check Box"}},
      {"h-Web Reference;/Products.html", {"Web Reference", "/Products.html", "Hidden"}},
      {"h-Note", {"Note", "", "Hidden"}},
      {"x-Odd;1", {"Odd", "1", "x"}},
      {"d-A&amp;B;x&lt;y", {"A&B", "x<y", "Drop Down List"}},
  };
  for (const Case& c : cases) {
    // Each case reads exactly one option, from the field t1.
    const WizardModel model = Read(Hidden("p1", "") + Hidden("t1", c.field));
    ASSERT_EQ(model.colOptions->size(), 1u) << c.field;
    EXPECT_EQ(model.colOptions->front(), c.option) << c.field;
  }
}

TEST(ReadFormBlock, ReadsEveryNumberedOptionOnce) {
  const std::string filler = "<input type=hidden name=\"t4\" value = \"\">\r\n";
  struct Case {
    std::string block;
    std::vector<std::string> names;
  };
  // t1 to t3 are read in order and the empty t4 adds nothing. Numbers may be skipped, as with t2
  // and t10. "h-a" is dropped because "A" already exists when case is ignored. t21 is not read
  // while t10 is, so option numbers have an upper limit between them.
  const Case cases[] = {
      {Hidden("t1", "t-A") + Hidden("t2", "t-B") + Hidden("t3", "t-C") + filler, {"A", "B", "C"}},
      {Hidden("t2", "t-B") + Hidden("t10", "t-J"), {"B", "J"}},  // numbers skipped for unnamed options
      {Hidden("t1", "t-A") + Hidden("t2", "h-a;1"), {"A"}},     // names are unique ignoring case
      {Hidden("t21", "t-U"), {}},
  };
  for (const Case& c : cases) {
    const WizardModel model = Read(c.block);
    std::vector<std::string> names;
    for (const auto& option : *model.colOptions) names.push_back(option.OptionName);
    EXPECT_EQ(names, c.names) << c.block;
  }
}

TEST(ReadFormBlock, RestoresQuantityShapeAndDiscount) {
  const std::string hiddenQty = Hidden("Qty", "2");
  // A drop-down quantity: Qty is read back from the QtyDrop field ("1;"), not from the select.
  const std::string dropQty =
      "Qty: <select name=\"Qty\">\r\n<option value=\"1\">1</option>\r\n<option value=\"\"></option>\r\n</select>\r\n" +
      Hidden("QtyDrop", "1;");
  struct Case {
    std::string block;
    std::string qty;
    bool hideQty, qtyDrop;
    std::string discount;  // the rows as the dialog builds their text
  };
  // A hidden Qty turns HideQty on, with or without a discount. A text input keeps the quantity
  // visible with its value, here "3".
  const Case cases[] = {
      {hiddenQty + Hidden("discount", "1-3:10;4-9:8"), "2", true, false, "1-3:10;4-9:8"},
      {hiddenQty, "2", true, false, ""},  // hidden also without a discount
      {dropQty, "1;", false, true, ""},
      {"Qty: <input type=text name=\"Qty\" value=\"3\" size=3>\r\n" + Hidden("discount", "1-3:10;5+:-1"), "3", false,
       false, "1-3:10;5+:-1"},
  };
  for (const Case& c : cases) {
    const WizardModel model = Read(c.block);
    EXPECT_EQ(model.fields.Qty, c.qty) << c.block;
    EXPECT_EQ(model.fields.HideQty, c.hideQty) << c.block;
    EXPECT_EQ(model.fields.chkQtyDrop, c.qtyDrop) << c.block;
    EXPECT_EQ(BuildDiscountText(model.fields.discountRows), c.discount) << c.block;
  }
  const WizardModel open = Read(Hidden("discount", "1-3:10;5+:-1"));
  // "5+" has no upper bound, so that row's To stays empty while its discount is "-1".
  EXPECT_EQ(open.fields.discountRows[0], (DiscountRow{"1", "3", "10"}));
  EXPECT_EQ(open.fields.discountRows[1], (DiscountRow{"5", "", "-1"}));
}

TEST(ReadFormBlock, RestoresButtonTargetAndCurrency) {
  struct Case {
    std::string block;
    std::string tag;
    std::string caption, picture, target, symbol;
  };
  const std::string price = Hidden("Price", " 12.95 ");
  // A submit value becomes the caption with entities decoded. An image input gives its src as the
  // picture and its alt as the caption, which stays empty when alt is empty. The target comes from
  // the opening tag. The currency symbol is the text before the number on a "Price:" line, kept as
  // written: "EUR " with its space, or "&euro;" undecoded. It is empty when no symbol stands
  // there, and a line without "Price:" leaves the default "$".
  const Case cases[] = {
      {"<br><input type=submit value=\"Buy &amp; Go\">\r\n", kOpen, "Buy & Go", "", "", "$"},
      {"<input type=image src=\"/b.gif?a=1&amp;b=2\" alt=\"Buy now\">\r\n", kOpen, "Buy now", "/b.gif?a=1&b=2", "", "$"},
      {"<input type=image src=\"/b.gif\" alt=\"\">\r\n", kOpen, "", "/b.gif", "", "$"},
      {"x\r\n", "<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\" target=\"_top\">", "Add To Shopping Cart",
       "", "_top", "$"},
      {"<b>Price: EUR 12.95</b>\r\n" + price, kOpen, "Add To Shopping Cart", "", "", "EUR "},
      {"Price: &euro;12.95\n" + price, kOpen, "Add To Shopping Cart", "", "", "&euro;"},
      {"<b>Price: 12.95</b>\r\n" + price, kOpen, "Add To Shopping Cart", "", "", ""},
      {"Cost: 12.95\r\n" + price, kOpen, "Add To Shopping Cart", "", "", "$"},  // not a price line: unchanged
  };
  for (const Case& c : cases) {
    const WizardModel model = Read(c.block, c.tag);
    EXPECT_EQ(model.fields.bwAddItemText, c.caption) << c.block;
    EXPECT_EQ(model.fields.txtImage, c.picture) << c.block;
    EXPECT_EQ(model.fields.bwTarget, c.target) << c.block;
    EXPECT_EQ(model.fields.CurrencySymbol, c.symbol) << c.block;
  }
}

TEST(ReadProductForm, ReadsTheFormAtTheCursor) {
  const std::string form(kTShirtForm);
  // The bar marks the cursor for PageAt, here just before the Item input inside the form.
  TextPage page = PageAt("<html><body>\r\n<p>Shirts</p>\r\n" +
                         form.substr(0, form.find("<input type=hidden name=\"Item\"")) + "|" +
                         form.substr(form.find("<input type=hidden name=\"Item\"")) + "\r\n</body></html>");
  // Starts in view mode 0; a successful read leaves the page in mode 1.
  page.SetViewMode(0);
  PageState state;
  WizardModel model;
  RecordingMessages messages;
  const ReadResult result = ReadProductForm(page, state, model, messages, "Title");

  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(result.switchToMultiItem);
  EXPECT_TRUE(state.blnFormRead);
  EXPECT_FALSE(state.blnMultiItem);
  EXPECT_EQ(page.ViewMode(), 1);
  EXPECT_EQ(model.fields.Item, "T-Shirt");
  EXPECT_EQ(state.strMarker, kCommentMarker);
  // The marker is inserted at the cursor, right before the Item input, and the form's other text
  // stays in place.
  EXPECT_NE(page.BodyHTML().find(std::string(kCommentMarker) + "<input type=hidden name=\"Item\""), npos);
  // The content is cut between the tag's line end and the one before the end tag.
  EXPECT_EQ(state.strBefore(), "\r\n<p>Shirts</p>\r\n" + kOpen + "\r\n");
  EXPECT_EQ(state.strAfter(), "\r\n</form>\r\n");
}

TEST(ReadProductForm, WithoutAFormSavesTheTextAroundTheCursor) {
  TextPage page = PageAt("<body>A|B</body>");
  page.SetVersion("5.0");
  PageState state;
  WizardModel model;
  RecordingMessages messages;
  ReadProductForm(page, state, model, messages, "Title");
  EXPECT_FALSE(state.blnFormRead);
  EXPECT_EQ(state.strMarker, kBareMarker);
  // With no form at the cursor, kBareMarker goes in at the cursor, and the texts before and after
  // are the two sides of it.
  EXPECT_EQ(page.BodyHTML(), "A" + std::string(kBareMarker) + "B");
  EXPECT_EQ(state.strBefore(), "A");
  EXPECT_EQ(state.strAfter(), "B");
}

TEST(ReadProductForm, MultiItemBlockSwitchesToMultipleItems) {
  const std::string page = kOpen + "\r\n\r\n<!--Item 1-->\r\n" + Hidden("Item", "A") + "<P>\r\n\r\n<!--Item 2-->\r\n" +
                           Hidden("Item", "B") + "<br><input type=submit value=\"Buy\">\r\n</form>";
  // A cursor before the first item comment, or at the "<P>" between blocks, reads item A. A cursor
  // before the button line reads item B, the last one, and only the last block carries the
  // button's caption.
  for (const auto& [cursorBefore, item, last] :
       {std::tuple{"\r\n\r\n<!--Item 1", "A", false}, {"<P>", "A", false}, {"<br><input", "B", true}}) {
    std::string text = page;
    text.insert(text.find(cursorBefore), "|");
    TextPage host = PageAt(text);
    PageState state;
    WizardModel model;
    RecordingMessages messages;
    const ReadResult result = ReadProductForm(host, state, model, messages, "Title");
    EXPECT_TRUE(result.switchToMultiItem) << cursorBefore;
    EXPECT_TRUE(state.blnMultiItem) << cursorBefore;
    EXPECT_EQ(state.blnLastItem, last) << cursorBefore;
    EXPECT_EQ(model.fields.Item, item) << cursorBefore;
    EXPECT_EQ(model.fields.bwAddItemText, last ? "Buy" : "Add To Shopping Cart") << cursorBefore;
  }
}

TEST(ReadProductForm, StopsWithAMessageForAnOldHostOrNoPage) {
  struct Case {
    std::string version;
    bool document;
    std::string message;  // empty: no message
  };
  const std::string old =
      "This version of the wizard only works with Microsoft FrontPage 2000.\r\nPlease visit " +
      std::string(kMakerWebSite) + " for the latest version of the Vendix Form Wizard for FrontPage.";
  const std::string noPage = "You will need to open (or create) a web page in FrontPage\r\nbefore inserting your HTML.";
  // "3.0", "0", an empty version and "beta" are all refused. "4.0" and "-1" pass. Without a
  // document, the no-page message is shown.
  const Case cases[] = {
      {"3.0", true, old}, {"0", true, old}, {"", true, old}, {"beta", true, old},
      {"4.0", true, ""},  {"-1", true, ""}, {"6.0", false, noPage},
  };
  for (const Case& c : cases) {
    TextPage page = c.document ? PageAt("<body>|" + std::string(kTShirtForm) + "</body>") : TextPage();
    page.SetVersion(c.version);
    PageState state;
    // The cursor stands before the form, so even versions that pass read nothing; presetting the
    // flag shows that every case clears it.
    state.blnFormRead = true;
    WizardModel model;
    RecordingMessages messages;
    ReadProductForm(page, state, model, messages, "FrontPage");
    EXPECT_FALSE(state.blnFormRead) << c.version;
    if (c.message.empty()) {
      EXPECT_TRUE(messages.shown.empty()) << c.version;
      continue;
    }
    ASSERT_EQ(messages.shown.size(), 1u) << c.version;
    EXPECT_EQ(messages.shown[0].first, kApplicationTitle);
    EXPECT_EQ(messages.shown[0].second, c.message);
    EXPECT_FALSE(state.markerFound());
    if (c.document) {
      // A refused page gets no marker and keeps its body exactly.
      EXPECT_EQ(page.BodyHTML(), kTShirtForm) << c.version;
    }
  }
}

}  // namespace
}  // namespace vendix

namespace vendix {
namespace {

using testing::Launch;

// The price changes shown in choice labels are never read into the product: a form written with
// the setting on or off reads back to the same options and is written again byte for byte.
TEST(ReadProductForm, PriceChangesInChoiceLabelsAreLeftOutAndNoticed) {
  // Choices that carry price changes, one with a part number as well, in two option types.
  const OptionList options = {{"Size", "S;XL:partno=X,price=+2", "Drop Down List"},
                              {"Metal", "Gold:price=25;Tin", "Radio Buttons"}};
  for (const bool multiItem : {false, true})
    for (const bool shown : {false, true}) {
      WizardModel written;
      written.Load();
      written.fields.Item = "Ring";
      written.fields.Price = "10";
      written.fields.CurrencySymbol = "EUR ";
      *written.colOptions = options;
      CurrentSettings settings;
      settings.ClientCode = "test";
      settings.MultiItemChoice = multiItem ? 1 : 0;
      settings.ShowPriceChanges = shown ? 1 : 0;
      const UsMoneyFormat money;
      // Step 2 writes the form into HTMLCode; "Gold (EUR 25.00)" appears in a choice label only
      // when ShowPriceChanges is on.
      ProcessStep(written, 2, MakeFormOptions(settings, written.fields), money);
      const std::string html = written.fields.HTMLCode;
      ASSERT_EQ(html.find("Gold (EUR 25.00)") != std::string::npos, shown) << html;

      // The cursor goes right before the first input, inside the written form, so Launch reads
      // that form.
      Launch launch(testing::PageAt("<p>\r\n" + html.substr(0, html.find("<input")) + "|" + html.substr(html.find("<input"))));
      ASSERT_TRUE(launch.state.blnFormRead) << html;
      EXPECT_EQ(*launch.model.colOptions, options) << html;
      EXPECT_EQ(launch.read.priceChangesShown, shown) << html;
      // Writing again from the model that was read must reproduce the first HTML byte for byte,
      // for each of the four setting pairs.
      ProcessStep(launch.model, 2, MakeFormOptions(settings, launch.model.fields), money);
      EXPECT_EQ(launch.model.fields.HTMLCode, html);
    }
}

}  // namespace
}  // namespace vendix
