#include <gtest/gtest.h>

#include "cli_test_support.h"

namespace vendix::cli {
namespace {

using testing::CliFixture;
using testing::ParsedJson;

const std::string kOpen = "<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\" target=\"_top\">";
const std::string kForm = kOpen +
                          "\r\n<font size=+1><b>12\" Pizza</b></font><br>\r\n"
                          "<input type=hidden name=\"PartNo\" value=\"P1\">\r\n"
                          "<input type=hidden name=\"Item\" value=\"12&quot; Pizza\">\r\n"
                          "<input type=hidden name=\"Qty\" value=\"1\">\r\n"
                          "<b>Price: EUR 8.50</b>\r\n"
                          "<input type=hidden name=\"Price\" value=\"8.50\">\r\n"
                          "<br>\r\n"
                          "<b>Size:</b><br>\r\n"
                          "<select name=\"p1\">\r\n<option value=\"S\">S\r\n<option value=\"L\">L\r\n</select><br>\r\n"
                          "<input type=hidden name=\"t1\" value=\"d-Size;S;L:price=+2\">\r\n"
                          "<input type=hidden name=\"discount\" value=\"2-4:8;5+:7\">\r\n"
                          "<br><input type=submit value=\"Order\">\r\n"
                          "</form>";
const std::string kPage = "<html>\r\n<body>\r\n<p>Menu</p>\r\n" + kForm + "\r\n</body>\r\n</html>\r\n";

TEST(ReadCommand, PrintsTheFormAtTheCursorAsASession) {
  CliFixture cli;
  const auto page = cli.Write("page.html", kPage);
  const std::string offset = std::to_string(kPage.find("<b>Price"));
  // Line 5 is the form's name line.
  for (const std::string& at : {offset, std::string("5:3")}) {
    const auto result = cli.Run({"read", page.string(), "--at", at});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const ParsedJson expected(R"({
      "target": "_top", "hideQty": true, "qtyDrop": false,
      "products": [{"name": "12\" Pizza", "price": "8.50", "qty": "1", "currencySymbol": "EUR ", "partNo": "P1",
                    "weight": "", "shipping": "", "linkToUrl": "", "sendTo": "",
                    "itemImage": "", "addImage": "", "addItemText": "Order", "accountingCategory": "",
                    "discount": "2-4:8;5+:7",
                    "options": [{"name": "Size", "type": "Drop Down List", "value": "S;L:price=+2"}]}],
      "formRead": true, "multiItem": false, "lastItem": false})");
    // Key order included.
    EXPECT_EQ(simdjson::minify(ParsedJson(result.out).root), simdjson::minify(expected.root)) << at;
  }
}

TEST(ReadCommand, PriceChangesShownInLabelsAreWrittenAgain) {
  CliFixture cli;
  std::string form = kForm;
  form.replace(form.find(">L\r\n"), 4, ">L (+EUR 2.00)\r\n");
  const std::string page = "<html>\r\n<body>\r\n<p>Menu</p>\r\n" + form + "\r\n</body>\r\n</html>\r\n";
  const auto file = cli.Write("page.html", page);
  const auto read = cli.Run({"read", file.string(), "--at", "5:3"});
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_TRUE(bool(ParsedJson(read.out).root["settings"]["showPriceChanges"]));
  const auto again = cli.Run({"generate", "--client-code", "test"}, read.out);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, form + "\r\n");
}

TEST(ReadCommand, NoFormAtTheCursor) {
  CliFixture cli;
  const auto page = cli.Write("page.html", kPage);
  const auto result = cli.Run({"read", page.string(), "--at", "3:1"});
  ASSERT_EQ(result.status, 0) << result.err;
  const ParsedJson session(result.out);
  EXPECT_FALSE(bool(session.root["formRead"]));
  EXPECT_EQ(simdjson::dom::array(session.root["products"]).size(), 0u);
}

TEST(ReadCommand, MultiItemBlock) {
  CliFixture cli;
  const std::string form = "<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\">\r\n\r\n<!--Item 1-->\r\n"
                           "<input type=hidden name=\"Item\" value=\"A\">\r\n\r\n<!--Item 2-->\r\n"
                           "<input type=hidden name=\"Item\" value=\"B\">\r\n<input type=submit value=\"Go\">\r\n</form>";
  const auto page = cli.Write("page.html", form);
  const auto result = cli.Run({"read", page.string(), "--at", std::to_string(form.find("\"B\""))});
  ASSERT_EQ(result.status, 0) << result.err;
  const ParsedJson session(result.out);
  EXPECT_TRUE(bool(session.root["multiItem"]));
  EXPECT_TRUE(bool(session.root["lastItem"]));
  EXPECT_EQ(std::string_view(session.root["products"].at(0)["name"]), "B");
}

TEST(ReadCommand, RefusesBadInputWithoutTouchingThePage) {
  CliFixture cli;
  const auto page = cli.Write("page.html", kPage);
  const std::string outsideBody = std::to_string(kPage.find("</body>") + 2);
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"read", page.string(), "--at", "1:1"}, "outside the page body"},
      {{"read", page.string(), "--at", outsideBody}, "outside the page body"},
      {{"read", page.string(), "--at", "99999"}, "not a byte offset or LINE:COL"},
      {{"read", page.string(), "--at", "2:99"}, "not a byte offset or LINE:COL"},
      {{"read", page.string(), "--at", "0:1"}, "not a byte offset or LINE:COL"},
      {{"read", page.string(), "--at=-1"}, "not a byte offset or LINE:COL"},
      {{"read", page.string(), "--at", "x"}, "not a byte offset or LINE:COL"},
      {{"read", (cli.dir() / "missing.html").string(), "--at", "0"}, "no such file"},
      {{"read", cli.dir().string(), "--at", "0"}, "it is a folder"},
      {{"read", page.string()}, "--at POS is required"},
      {{"read", "--at", "0"}, "give exactly one PAGE"},
  };
  for (const Case& c : cases) {
    const auto result = cli.Run(c.args);
    EXPECT_EQ(result.status, 2) << c.error;
    EXPECT_EQ(result.out, "") << c.error;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
  }
  std::ifstream stream(page, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stream), {}), kPage);
}

}  // namespace
}  // namespace vendix::cli
