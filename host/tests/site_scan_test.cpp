/*
 * Checks the page scanner, form-action parsing and fingerprints, the catalogue CSV writer and
 * reader, and the unified diff against fixed inputs. kPage mixes four kinds of form so that one
 * scan covers each case. Every scanned product is also fed back to the page reader, so the scanner
 * and the reader must agree on where each product starts and whether it sits in an item block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/catalogue_csv.h"
#include "host/site_scan.h"
#include "host/unified_diff.h"
#include "page_test_support.h"

namespace vendix {
namespace {

using testing::kOpen;
using testing::kTShirtForm;

// A one-item form, a cart snippet's form (no AddItem), a multi-item form with two blocks and a
// form whose single item comment makes it a one-item form.
const std::string kPage =
    "<html><head><title>Shop</title></head>\r\n<body>\r\n" + std::string(kTShirtForm) +
    "\r\n<form method=post action=\"/cgi-bin/vendix.exe/test-ItemList\"><input type=submit value=\"View\"></form>\r\n" +
    kOpen + "\r\n\r\n<!--Item 1-->\r\nA\r\n<input type=hidden name=\"Item\" value=\"A\">\r\n"
    "<input type=hidden name=\"Price\" value=\"1\">\r\n<P>\r\n\r\n<!--Item 2-->\r\nB\r\n"
    "<input type=hidden name=\"Item\" value=\"B\">\r\n<input type=hidden name=\"Price\" value=\"2\">\r\n"
    "<input type=submit value=\"Add To Shopping Cart\">\r\n</form>\r\n" +
    kOpen + "\r\n<!--Item 1-->\r\n<input type=hidden name=\"Item\" value=\"Lone\">\r\n</form>\r\n</body>\r\n</html>\r\n";

// Products come back in page order, each with its form index, whether it is an item block, and a
// "line:column" position taken from its byte offset.
TEST(SiteScan, FindsEveryProductWhereTheReaderFindsIt) {
  const std::vector<ScannedProduct> products = ScanPage(kPage, PageEncoding::Utf8);
  struct Expected {
    const char* name;
    std::size_t form;
    bool itemBlock;
    const char* position;
  };
  // The ItemList form holds no product and takes no index, so the two kOpen forms are 1 and 2.
  // "Lone" stays a one-item form even though it has an item comment.
  const Expected expected[] = {
      {"T-Shirt", 0, false, "4:1"}, {"A", 1, true, "16:14"}, {"B", 1, true, "22:14"}, {"Lone", 2, false, "29:1"}};
  ASSERT_EQ(products.size(), std::size(expected));
  for (std::size_t i = 0; i < products.size(); ++i) {
    const ScannedProduct& p = products[i];
    EXPECT_EQ(p.fields.Item, expected[i].name);
    EXPECT_EQ(p.form, expected[i].form) << p.fields.Item;
    EXPECT_EQ(p.itemBlock, expected[i].itemBlock) << p.fields.Item;
    EXPECT_EQ(PositionText(p), expected[i].position) << p.fields.Item;
    EXPECT_EQ(p.action.clientCode, "test");
    // The reader, started at the product's position, reads that very product.
    testing::Launch launch(testing::PageAt(kPage, p.offset));
    EXPECT_TRUE(launch.state.blnFormRead);
    EXPECT_EQ(launch.model.fields.Item, expected[i].name);
    // The reader's multi-item choice must match the scanner's itemBlock for the same offset.
    EXPECT_EQ(launch.state.blnMultiItem, expected[i].itemBlock);
  }
  EXPECT_EQ(products[0].fields.Price, "12.95");
  // The field set holds the upper-cased field names in the order asserted here.
  EXPECT_EQ(products[0].fieldSet, (std::vector<std::string>{"ITEM", "PARTNO", "PRICE", "QTY"}));
  // A page without any form gives an empty list, not an error.
  EXPECT_TRUE(ScanPage("<html><body><p>No forms here.</p></body></html>", PageEncoding::Utf8).empty());
}

// Form text is converted to UTF-8 from the page's own encoding: the Windows-1252 byte 0xE8 becomes
// the two bytes C3 A8.
TEST(SiteScan, FormsAreDecodedFromThePageEncoding) {
  const std::string page = "<body>" + kOpen + "\r\n<input type=hidden name=\"Item\" value=\"Cr\xE8me\">\r\n</form>";
  const auto products = ScanPage(page, PageEncoding::Windows1252);
  ASSERT_EQ(products.size(), 1u);
  EXPECT_EQ(products[0].fields.Item, "Cr\xC3\xA8me");
  EXPECT_FALSE(products[0].invalidBytes);
  // Read as UTF-8, the lone 0xE8 starts no valid sequence, so the product is flagged instead of
  // rejected.
  EXPECT_TRUE(ScanPage(page, PageEncoding::Utf8)[0].invalidBytes);
}

TEST(SiteScan, ActionAndFingerprint) {
  const struct {
    const char* tag;
    const char* cgiDir;
    const char* clientCode;
  } cases[] = {
      {"<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\">", "/cgi-bin/", "test"},
      {"<FORM ACTION=\"https://shop.example/cgi/VENDIX.EXE/a&amp;b-additem\" target=\"_top\">",
       "https://shop.example/cgi/", "a&b"},
      {"<form method=post action=vendix.exe/x-AddItem>", "", "x"},
  };
  // The cgi directory is everything before the executable name, matched in any case. The client
  // code lies between "vendix.exe/" and "-AddItem", with "&amp;" turned into "&". An unquoted,
  // relative action gives an empty directory.
  for (const auto& c : cases) {
    const FormAction action = ParseFormAction(c.tag);
    EXPECT_EQ(action.cgiDir, c.cgiDir) << c.tag;
    EXPECT_EQ(action.clientCode, c.clientCode) << c.tag;
  }
  // A fingerprint is 16 characters and the same for the same input. It changes when either the
  // opening tag or the form body changes, even by one trailing space.
  const std::string fingerprint = FormFingerprint(kOpen, "<input name=Price value=1>");
  EXPECT_EQ(fingerprint.size(), 16u);
  EXPECT_EQ(fingerprint, FormFingerprint(kOpen, "<input name=Price value=1>"));
  EXPECT_NE(fingerprint, FormFingerprint(kOpen, "<input name=Price value=2>"));
  EXPECT_NE(fingerprint, FormFingerprint(kOpen + " ", "<input name=Price value=1>"));
}

// Fields holding a comma, a quote or a line break must survive a write followed by a read. Each
// record remembers the 1-based line on which it starts.
TEST(CatalogueCsv, RecordsReadBackAsWritten) {
  const std::vector<std::vector<std::string>> records = {
      {"file", "price", "name"},
      {"a,b.html", "12.95", "12\" Pizza"},
      {"", "line\r\nbreak", "Caf\xC3\xA9"},
      {"\"quoted\"", " blank ", "last"},
  };
  std::string text(csv::kUtf8Bom);
  for (const auto& record : records) csv::AppendRecord(text, record);
  // Only fields that need it are quoted, and inner quotes are doubled. Each record ends in CR LF.
  EXPECT_NE(text.find("\"a,b.html\",12.95,\"12\"\" Pizza\"\r\n"), std::string::npos);
  const csv::Table table = csv::ParseTable(text);
  ASSERT_TRUE(table.error.empty()) << table.error;
  ASSERT_EQ(table.records.size(), records.size());
  const std::size_t lines[] = {1, 2, 3, 5};  // the quoted line break moves the last record down
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(table.records[i].fields, records[i]);
    EXPECT_EQ(table.records[i].line, lines[i]);
  }
}

// The reader accepts ";" as the separator and leaves "1,5" as one field. A trailing blank line
// adds no record. Text that is not UTF-8 is read as Windows-1252.
TEST(CatalogueCsv, SpreadsheetVariantsAndErrors) {
  const csv::Table semicolons = csv::ParseTable("file;price\nx.html;1,5\n\n");
  ASSERT_EQ(semicolons.records.size(), 2u);
  EXPECT_EQ(semicolons.records[1].fields, (std::vector<std::string>{"x.html", "1,5"}));
  const csv::Table ansi = csv::ParseTable("name\r\nCr\xE8me\r\n");
  EXPECT_TRUE(ansi.decodedFromWindows1252);
  EXPECT_EQ(ansi.records[1].fields[0], "Cr\xC3\xA8me");
  const csv::Table broken = csv::ParseTable("a,b\r\n1,\"never\r\nends\r\n");
  // An unterminated quote is reported at the line where its field began.
  EXPECT_EQ(broken.errorLine, 2u);
  EXPECT_FALSE(broken.error.empty());
}

TEST(UnifiedDiff, ChangedLinesWithContext) {
  const std::string before = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n";
  std::string after = before;
  after.replace(after.find("5\n"), 2, "five\n");
  EXPECT_EQ(UnifiedDiff(before, after, "a/p", "b/p"),
            "--- a/p\n+++ b/p\n@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n");
  EXPECT_EQ(UnifiedDiff(before, before, "a", "b"), "");
  EXPECT_EQ(UnifiedDiff("x", "y", "a", "b"),
            "--- a\n+++ b\n@@ -1 +1 @@\n-x\n\\ No newline at end of file\n+y\n\\ No newline at end of file\n");
  // Two changes far apart make two hunks; an added line shows where it goes.
  std::string twice = before;
  // Replaces the two bytes "1\n" with "one\n".
  twice.replace(0, 2, "one\n");
  twice += "11\n";
  // Nine unchanged lines (2 to 10) lie between the two changes, more than 2 × 3. The changes
  // therefore fall into two hunks: 1 to 4, and 8 to 10 growing to 8 to 11.
  EXPECT_EQ(UnifiedDiff(before, twice, "a", "b"),
            "--- a\n+++ b\n@@ -1,4 +1,4 @@\n-1\n+one\n 2\n 3\n 4\n@@ -8,3 +8,4 @@\n 8\n 9\n 10\n+11\n");
}

}  // namespace
}  // namespace vendix
