/*
 * Tests template filling. FillTemplateText replaces placeholders in a text with one product's
 * fields and options, and MakeSingleItemForm's template path reads a template file for each
 * record. The checks cover case-insensitive names, the hidden-field forms, line-end pairs, steps
 * that search text inserted by earlier ones, option numbering, and the file's encoding being
 * decoded before the fill.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "generate/product_forms.h"
#include "generate/template_fill.h"
#include "test_support.h"

namespace vendix {
namespace {

using testing::Lines;
using testing::Product;
using testing::WithOptions;

// The template path has its own client code and CGI directory, which <!clientcode>, <!cgidir> and
// the <!form> action read. No target is set here, so <!target> fills in empty.
FormOptions TemplateOptions() {
  FormOptions options;
  options.templateClientCode = "test";
  options.templateCgiDir = "/cgi-bin/";
  return options;
}

// Fills one product with the template options unless a case passes its own.
std::string Fill(std::string_view text, const ItemPtr& item, const FormOptions& options = TemplateOptions()) {
  return FillTemplateText(text, *item, options);
}

TEST(TemplateFill, PlaceholdersInAnyCase) {
  auto mug = Product("Mug", "4.50");
  EXPECT_EQ(Fill("<!ITEM> costs <!CurrencySymbol><!Price>", mug), "Mug costs $4.50");
}

// An empty PartNo or Shipping gives an empty text and an empty hidden field, and its "All" form
// writes nothing at all. <!URL> writes a hidden field named "URL". Option placeholders for an item
// without options, and misspelled or unclosed names, are left as they stand.
TEST(TemplateFill, ProductPlaceholders) {
  auto item = Product("Mug", "4.50", "2");
  item->LinkToURL = "/mug.html";
  item->Weight = "1";
  struct Case {
    const char* templ;
    const char* expected;
  } cases[] = {
      {"<!itemform>", "<input type=hidden name=\"Item\" value=\"Mug\">"},
      {"<!qty>/<!qtyform>", "2/<input type=hidden name=\"Qty\" value=\"2\">"},
      {"<!priceform>", "<input type=hidden name=\"Price\" value=\"4.50\">"},
      {"[<!partno>]<!PartNoform>[<!PartNoAll>]", "[]<input type=hidden name=\"PartNo\" value=\"\">[]"},
      {"<!URL>", "<input type=hidden name=\"URL\" value=\"/mug.html\">"},
      {"<!weight><!Weightform>", "1<input type=hidden name=\"Weight\" value=\"1\">"},
      {"[<!shipping>]<!Shippingform>[<!ShippingAll>]", "[]<input type=hidden name=\"Shipping\" value=\"\">[]"},
      {"<!clientcode>|<!cgidir>|<!target>", "test|/cgi-bin/|"},
      {"<!Option1Name><!Options1><!Options1-br>", "<!Option1Name><!Options1><!Options1-br>"},
      {"<!itme> <!item", "<!itme> <!item"},
  };
  for (const Case& c : cases) EXPECT_EQ(Fill(c.templ, item), c.expected) << c.templ;

  // Once set, each "All" form writes a label, the value and the hidden field.
  item->PartNo = "P1";
  item->Shipping = "5";
  EXPECT_EQ(Fill("<!PartNoAll>|<!ShippingAll>", item),
            "Part No: P1<input type=hidden name=\"PartNo\" value=\"P1\">|"
            "Shipping: 5<input type=hidden name=\"Shipping\" value=\"5\">");
}

// <!form> writes the action line with its target, and one of the two line ends in this template
// does not reach the output.
TEST(TemplateFill, FormLineAndLineEndPairs) {
  FormOptions options = TemplateOptions();
  options.target = "main";
  EXPECT_EQ(Fill("<!form>\r\n<!item>\r\n", Product("Mug", "1"), options),
            "<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\" target=\"main\">Mug\r\n");
  // CRLF pairs are removed two line ends at a time: three in a row leave one, and two leave none.
  EXPECT_EQ(Fill("a\r\n\r\n\r\nb\r\n\r\nc", Product("Mug", "1")), "a\r\nbc");
  EXPECT_EQ(Fill("no placeholders\r\nhere", Product("Mug", "1")), "no placeholders\r\nhere");
}

// The steps run in order over the growing text, so a <!qty> inside the item name is filled by the
// later quantity step.
TEST(TemplateFill, LaterStepsSearchWhatEarlierStepsInserted) {
  auto item = Product("Mug <!qty>", "1", "7");
  EXPECT_EQ(Fill("<!item>", item), "Mug 7");
}

// Option placeholders are numbered by position. The hidden option's Name placeholder fills in
// empty.
TEST(TemplateFill, OptionPlaceholders) {
  auto item = WithOptions(Product("Shirt", "1"), {{"Web Reference", "/p.html", "Hidden"},
                                                  {"Size", "S;M;L", "Radio Buttons"},
                                                  {"", "x", "Drop Down List"},
                                                  {"Gift", "Yes;No", "Check Box"},
                                                  {"Color", "", "Drop Down List"},
                                                  {"Odd", "v", "Slider"}});
  EXPECT_EQ(Fill("[<!Option1Name>]<!Options1>", item),
            "[]<input type=hidden name=\"p1\" value=\"/p.html\">\r\n"
            "<input type=hidden name=\"t1\" value=\"h-Web Reference;/p.html\">\r\n");
  EXPECT_EQ(Fill("<!Option2Name>:<!Options2>", item),
            "Size:<input type=radio name=\"p2\" value=\"S\">S\r\n<input type=radio name=\"p2\" value=\"M\">M\r\n"
            "<input type=radio name=\"p2\" value=\"L\">L\r\n<input type=hidden name=\"t2\" value=\"r-Size;S;M;L\">\r\n");
  // The -br form adds <br> after each radio and one more after the block.
  EXPECT_EQ(Fill("<!Options2-br>", item),
            "<input type=radio name=\"p2\" value=\"S\">S<br>\r\n<input type=radio name=\"p2\" value=\"M\">M<br>\r\n"
            "<input type=radio name=\"p2\" value=\"L\">L<br>\r\n<input type=hidden name=\"t2\" value=\"r-Size;S;M;L\">\r\n"
            "<br>");
  // The nameless option 3 writes nothing for any of its placeholders.
  EXPECT_EQ(Fill("[<!Option3Name><!Options3><!Options3-br>]", item), "[]");
  // Here the check box's t field is "c-Gift", without the "Yes;No" value.
  EXPECT_EQ(Fill("<!Option4Name><!Options4>", item),
            "Gift<input type=checkbox value=\"Yes\" name=\"p4\">\r\n<input type=hidden name=\"t4\" value=\"c-Gift\">\r\n");
  EXPECT_EQ(Fill("<!Options5>", item),
            "<select name=\"p5\">\r\n<option value=\"\">\r\n</select>\r\n<input type=hidden name=\"t5\" "
            "value=\"d-Color;\">\r\n");
  // Option 6 has an unknown type and option 7 does not exist, so their placeholders stay literal.
  EXPECT_EQ(Fill("<!Option6Name><!Options6><!Option7Name>", item), "<!Option6Name><!Options6><!Option7Name>");
}

// The file is read again for each record, and each filled copy gets a CRLF appended. This path
// writes no required-field message and no <P> separator.
TEST(TemplateFill, SingleItemGeneratorReadsTheTemplateForEveryRecord) {
  const auto dir = std::filesystem::temp_directory_path() / "vendix-template-test";
  std::filesystem::create_directories(dir);
  const auto path = dir / "product.txt";
  // The file is written in binary mode so its CRLF bytes reach the reader unchanged.
  std::ofstream(path, std::ios::binary) << "<!form>\r\n<b><!item></b> <!priceform>\r\n</form>";
  FormOptions options = TemplateOptions();
  options.useTemplate = true;
  options.templateFile = path.string();
  const UsMoneyFormat money;
  // No required-field check and no <P> separator on the template path.
  EXPECT_EQ(MakeSingleItemForm({Product("Mug", "1"), Product("", "")}, options, money),
            "<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\"><b>Mug</b> "
            "<input type=hidden name=\"Price\" value=\"1\">\r\n</form>\r\n"
            "<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\"><b></b> "
            "<input type=hidden name=\"Price\" value=\"\">\r\n</form>\r\n");
  // With the file missing, each record yields the not-found line instead of a form.
  options.templateFile = (dir / "missing.txt").string();
  EXPECT_EQ(MakeSingleItemForm({Product("Mug", "1"), Product("Cup", "1")}, options, money),
            "Template File Not Found\r\nTemplate File Not Found\r\n");
  std::filesystem::remove_all(dir);
}

TEST(TemplateFill, TemplatesAreDecodedBeforeTheFill) {
  const auto dir = std::filesystem::temp_directory_path() / "vendix-template-encoding-test";
  std::filesystem::create_directories(dir);
  const auto path = dir / "product.txt";
  FormOptions options = TemplateOptions();
  options.useTemplate = true;
  options.templateFile = path.string();
  const UsMoneyFormat money;
  const ItemList products = {Product("Caf\xc3\xa9 \xe2\x82\xac" "5", "1")};  // "Café €5", UTF-8
  struct Case {
    std::string file;
    std::string output;
  };
  // Cases: an undeclared non-UTF-8 file is read as Latin-1; a declared windows-1252 file is
  // decoded by that charset; a UTF-8 byte-order mark is dropped; a charset that is not handled
  // yields "Template File Could Not Be Read". Every successful output is UTF-8.
  const Case cases[] = {
      {"Prix sp\xe9" "cial: <!item>", "Prix sp\xc3\xa9" "cial: Caf\xc3\xa9 \xe2\x82\xac" "5\r\n"},  // undeclared Latin-1
      {"<meta charset=windows-1252>\x93<!item>\x94", "<meta charset=windows-1252>\xe2\x80\x9c" "Caf\xc3\xa9 \xe2\x82\xac" "5\xe2\x80\x9d\r\n"},
      {"\xef\xbb\xbfsp\xc3\xa9" "cial <!item>", "sp\xc3\xa9" "cial Caf\xc3\xa9 \xe2\x82\xac" "5\r\n"},  // the BOM goes
      {"<meta charset=koi8-r><!item>", "Template File Could Not Be Read\r\n"},
  };
  for (const Case& c : cases) {
    // trunc rewrites the same file for each case, so no bytes from an earlier, longer case remain.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.file;
    EXPECT_EQ(MakeSingleItemForm(products, options, money), c.output) << c.file;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vendix
