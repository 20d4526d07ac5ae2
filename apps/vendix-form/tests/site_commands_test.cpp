#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "apps/vendix-form/site_messages.h"
#include "catalogue/catalogue_apply.h"
#include "cli_test_support.h"
#include "host/site_files.h"
#include "host/catalogue_csv.h"
#include "text/line_ends.h"
#include "text/page_encoding.h"

namespace vendix::cli {
namespace {

namespace fs = std::filesystem;
using testing::CliFixture;
using testing::Replaced;

std::string ReadFile(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A small shop: folders, UTF-8 and Windows-1252 pages, one-item and multi-item forms, a cart
// snippet's form, a page without a form, a text file, and a link to a page outside the site.
class SiteFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string head = "<html>\r\n<head><title>Shop</title></head>\r\n<body>\r\n";
    const std::string tail = "\r\n</body>\r\n</html>\r\n";
    const std::string shirts = Generate(R"({"products": [
        {"name": "T-Shirt", "price": "12.95", "partNo": "TS1",
         "options": [{"name": "Size", "type": "Drop Down List", "value": "S;M;L:price=+1"}]},
        {"name": "Caf\u00e9 Mug", "price": "8.75", "partNo": "MUG1"}]})");
    const std::string multi = Generate(R"({"products": [
        {"name": "A", "price": "11.11", "partNo": "A1", "weight": "1"},
        {"name": "B", "price": "22.22", "partNo": "B1", "weight": "2"},
        {"name": "C", "price": "33.33", "partNo": "C1", "weight": "3"}]})", "--multi");
    const std::string creme = Generate(R"({"products": [{"name": "Cr\u00e8me", "price": "4.44", "partNo": "CR1"}]})");
    const auto view = cli_.Run({"snippet", "view", "--client-code", "test"});
    ASSERT_EQ(view.status, 0) << view.err;

    Page("index.html", head + "<p>Welcome to the shop.</p>\r\n" + view.out + tail);
    Page("shop/shirts.html", head + shirts + tail);
    Page("shop/multi.htm", head + multi + tail);
    Page("fr/boutique.html", EncodePageText("<html>\r\n<head><meta charset=\"windows-1252\"><title>Boutique</title></head>\r\n"
                                            "<body>\r\n<p>Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e</p>\r\n" + creme + tail,
                                            PageEncoding::Windows1252));
    Page("shop/notes.txt", head + shirts + tail);
    WriteFile(cli_.dir() / "outside" / "other.html", head + creme + tail);
    fs::create_symlink(cli_.dir() / "outside" / "other.html", site() / "shop" / "linked.html");
    fs::create_symlink(site() / "shop", site() / "fr" / "shop-again");  // inside: listed once, by its own path
  }

  std::string Generate(const std::string& session, const char* layout = "--single") {
    const auto result = cli_.Run({"generate", "-", "--client-code", "test", layout}, session);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
  }
  void Page(const std::string& name, const std::string& bytes) {
    WriteFile(site() / name, bytes);
    original_[name] = bytes;
  }
  fs::path site() const { return cli_.dir() / "site"; }
  std::string Read(const std::string& name) const { return ReadFile(site() / name); }

  // Every page as it stands, to see that nothing else changed.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> pages;
    for (const auto& [name, bytes] : original_) pages[name] = Read(name);
    return pages;
  }

  testing::CliResult Run(std::vector<std::string> args) const {
    // Paths as a user in the fixture folder types them.
    const fs::path cwd = fs::current_path();
    fs::current_path(cli_.dir());
    auto result = cli_.Run(std::move(args));
    fs::current_path(cwd);
    return result;
  }

  // Exports the site and returns the catalogue's records.
  csv::Table Export() {
    const auto result = Run({"export", "site", "-o", "catalogue.csv"});
    EXPECT_EQ(result.status, 0) << result.err;
    return csv::ParseTable(ReadFile(cli_.dir() / "catalogue.csv"));
  }
  static std::size_t Column(const csv::Table& table, const std::string& name) {
    const auto& header = table.records.front().fields;
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  }
  // Sets `column` of the product named `name`; returns the catalogue line of its row.
  static std::size_t Edit(csv::Table& table, const std::string& name, const std::string& column, const std::string& value) {
    for (auto& record : table.records) {
      if (record.fields[Column(table, "name")] == name) {
        record.fields[Column(table, column)] = value;
        return record.line;
      }
    }
    ADD_FAILURE() << name;
    return 0;
  }
  void Save(const csv::Table& table) const {
    std::string text;
    for (const auto& record : table.records) csv::AppendRecord(text, record.fields);
    WriteFile(cli_.dir() / "catalogue.csv", text);
  }

  CliFixture cli_;
  std::map<std::string, std::string> original_;
};

TEST_F(SiteFixture, ScanListsEveryProductOnceAndStaysInTheSite) {
  const auto result = Run({"scan", "site", "--format", "json"});
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  const testing::ParsedJson json(result.out);
  std::vector<std::string> found;
  for (simdjson::dom::element product : json.root["products"])
    found.push_back(std::string(product["file"]) + " " + std::string(product["name"]));
  EXPECT_EQ(found, (std::vector<std::string>{"site/fr/boutique.html Cr\xC3\xA8me", "site/shop/multi.htm A",
                                             "site/shop/multi.htm B", "site/shop/multi.htm C",
                                             "site/shop/shirts.html T-Shirt", "site/shop/shirts.html Caf\xC3\xA9 Mug"}));
  EXPECT_EQ(std::uint64_t(json.root["pages"]), 4u);
  EXPECT_NE(result.err.find("skipped 'site/shop/linked.html': a symbolic link out of the given folders"), std::string::npos)
      << result.err;
  // Each position is one `read --at` takes.
  for (simdjson::dom::element product : json.root["products"]) {
    const auto read = Run({"read", std::string(product["file"]), "--at", std::string(product["position"])});
    EXPECT_NE(read.out.find("\"name\": \"" + std::string(product["name"]) + "\""), std::string::npos) << read.out;
  }
  const auto ext = Run({"scan", "site/shop", "--ext", "txt", "--format", "csv"});
  EXPECT_EQ(csv::ParseTable(ext.out).records.size(), 3u) << ext.out;  // the header and notes.txt's two
}

TEST_F(SiteFixture, OutputFormats) {
  const auto table = Run({"scan", "site"});
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(table.out.substr(0, table.out.find('\n')),
            "FILE                   AT     CGI DIR    CLIENT  NAME      PART NO  PRICE  QTY   OPTS  PROBLEMS");
  EXPECT_NE(table.out.find("\nsite/shop/shirts.html  5:1    /cgi-bin/  test    T-Shirt   TS1      12.95  text  1\n"),
            std::string::npos)
      << table.out;
  const auto csv = Run({"scan", "site", "--format", "csv"});
  const csv::Table rows = csv::ParseTable(csv.out);
  ASSERT_EQ(rows.records.size(), 7u);
  EXPECT_EQ(rows.records[0].fields.front(), "file");
  EXPECT_EQ(rows.records[2].fields, (std::vector<std::string>{"site/shop/multi.htm", "6:14", "/cgi-bin/", "test", "A",
                                                              "A1", "11.11", "text", "0", ""}));
  const auto bad = Run({"scan", "site", "--format", "xml"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(Run({"scan", "no-such-folder"}).status, 2);
}

TEST_F(SiteFixture, SiteWideChecks) {
  const std::string head = "<html><body>\r\n";
  struct Case {
    const char* what;
    std::string page, content, problem;
  };
  const Case cases[] = {
      {"client code", "old.html",
       Replaced(Generate(R"({"products": [{"name": "Old", "price": "1"}]})"), "/test-AddItem", "/old-AddItem"),
       "posts to client code \"old\" where 4 of 5 forms post to \"test\""},
      {"CGI directory", "cgi.html",
       Replaced(Generate(R"({"products": [{"name": "Cgi", "price": "1"}]})"), "/cgi-bin/", "/scripts/"),
       "posts to CGI directory \"/scripts/\" where 4 of 5 forms post to \"/cgi-bin/\""},
      {"part number", "again.html", Generate(R"({"products": [{"name": "T-Shirt", "price": "14", "partNo": "TS1"}]})"),
       "part number \"TS1\" costs \"12.95\" at site/shop/shirts.html:5:1"},
      {"product check", "check.html",
       Replaced(Generate(R"({"products": [{"name": "Bad", "price": "7"}]})"), "name=\"Price\" value=\"7\"",
                "name=\"Price\" value=\"seven\""),
       "\"price\" must be a number, not \"seven\""},
      {"odd price", "odd.html", Generate(R"({"products": [{"name": "Odd", "price": "-3"}]})"),
       "\"price\" \"-3\" is below zero"},
      {"field set", "blocks.html",
       Replaced(Read("shop/multi.htm"), "<input type=hidden name=\"Weight\" value=\"2\">\r\n", ""),
       "this item block writes other fields than the rest of its form: lacks WEIGHT"},
  };
  for (const Case& c : cases) {
    WriteFile(site() / "extra" / c.page, head + c.content + "</body></html>");
    const auto result = Run({"scan", "site"});
    EXPECT_EQ(result.status, 1) << c.what << result.out;
    EXPECT_NE(result.out.find(": " + std::string(c.problem) + "\n"), std::string::npos) << c.what << "\n" << result.out;
    fs::remove_all(site() / "extra");
  }
  EXPECT_EQ(Run({"scan", "site"}).status, 0);
}

TEST_F(SiteFixture, ApplyingAnUneditedCatalogueChangesNoByte) {
  Export();
  const auto before = Snapshot();
  const auto result = Run({"apply", "catalogue.csv"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "pages changed: 0, forms changed: 0, rows refused: 0\n");
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(SiteFixture, EditedPricesChangeOnlyTheirOwnBytes) {
  csv::Table table = Export();
  Edit(table, "T-Shirt", "price", "13.95");
  Edit(table, "B", "price", "22.5");
  Edit(table, "C", "price", "33.5");
  Edit(table, "Cr\xC3\xA8me", "price", "5.55");
  Save(table);
  const auto before = Snapshot();
  auto expected = before;
  expected["shop/shirts.html"] = Replaced(expected["shop/shirts.html"], "12.95", "13.95");
  expected["shop/multi.htm"] = Replaced(Replaced(expected["shop/multi.htm"], "22.22", "22.5"), "33.33", "33.5");
  expected["fr/boutique.html"] = Replaced(expected["fr/boutique.html"], "4.44", "5.55");

  const auto dry = Run({"apply", "catalogue.csv", "--dry-run"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_NE(dry.out.find("--- a/site/shop/shirts.html\n+++ b/site/shop/shirts.html\n"), std::string::npos) << dry.out;
  EXPECT_NE(dry.out.find("\n-<b>Price: $12.95</b>\r\n-<input type=hidden name=\"Price\" value=\"12.95\">\r\n"
                         "+<b>Price: $13.95</b>\r\n+<input type=hidden name=\"Price\" value=\"13.95\">\r\n"),
            std::string::npos)
      << dry.out;
  EXPECT_NE(dry.out.find("dry run, nothing written: pages changed: 3, forms changed: 4, rows refused: 0\n"),
            std::string::npos);
  EXPECT_EQ(Snapshot(), before);  // nothing written

  const auto result = Run({"apply", "catalogue.csv"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "pages changed: 3, forms changed: 4, rows refused: 0\n");
  EXPECT_EQ(Snapshot(), expected);
  EXPECT_EQ(result.err, "");
  // Applied twice: the forms already hold what the rows want.
  EXPECT_EQ(Run({"apply", "catalogue.csv"}).out, "pages changed: 0, forms changed: 0, rows refused: 0\n");
  EXPECT_EQ(Snapshot(), expected);
}

TEST_F(SiteFixture, StaleAndBadRowsAreRefusedByLineAndTheOthersApplied) {
  csv::Table table = Export();
  const std::size_t stale = Edit(table, "T-Shirt", "price", "13.95");
  const std::size_t bad = Edit(table, "A", "price", "cheap");
  Edit(table, "Cr\xC3\xA8me", "price", "5.55");
  Save(table);
  // The shirt's form changes after the export, with every position kept.
  const std::string shirts = Replaced(Read("shop/shirts.html"), "TS1", "TS2");
  WriteFile(site() / "shop/shirts.html", shirts);

  const auto result = Run({"apply", "catalogue.csv"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("catalogue.csv:" + std::to_string(stale) +
                            ": refused: the form at site/shop/shirts.html:5:1 changed since the export"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("catalogue.csv:" + std::to_string(bad) + ": refused: site/shop/multi.htm:6:14: \"price\" must be a number, not \"cheap\""),
            std::string::npos)
      << result.err;
  EXPECT_EQ(result.out, "pages changed: 1, forms changed: 1, rows refused: 2\n");
  EXPECT_EQ(Read("shop/shirts.html"), shirts);
  EXPECT_EQ(Read("shop/multi.htm"), original_["shop/multi.htm"]);
  EXPECT_EQ(Read("fr/boutique.html"), Replaced(original_["fr/boutique.html"], "4.44", "5.55"));
}

TEST_F(SiteFixture, AFormNotInTheWizardsLayoutIsWrittenAnewWithAWarning) {
  const std::string form = "<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\">\r\n<p>Our best hat</p>\r\n"
                           "<input type=hidden name=\"Item\" value=\"Hat\">\r\n<input type=hidden name=\"Price\" value=\"5\">\r\n"
                           "<input type=submit value=\"Buy\">\r\n</form>";
  WriteFile(site() / "hat.html", "<html><body>\r\n" + form + "\r\n</body></html>\r\n");
  csv::Table table = Export();
  const std::size_t line = Edit(table, "Hat", "price", "6");
  Save(table);
  const auto result = Run({"apply", "catalogue.csv"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "vendix-form apply: catalogue.csv:" + std::to_string(line) +
                            ": warning: the form at site/hat.html:3:1 is not in the layout the wizard writes; its "
                            "product is written anew\n");
  const std::string page = Read("hat.html");
  EXPECT_NE(page.find("<input type=hidden name=\"Price\" value=\"6\">"), std::string::npos) << page;
  EXPECT_NE(page.find("<input type=submit value=\"Buy\">"), std::string::npos) << page;
}

TEST_F(SiteFixture, OddPricesAreAppliedWithAWarning) {
  csv::Table table = Export();
  const std::size_t line = Edit(table, "T-Shirt", "price", "1e3");
  Save(table);
  const auto result = Run({"apply", "catalogue.csv"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "vendix-form apply: catalogue.csv:" + std::to_string(line) +
                            ": warning: site/shop/shirts.html:5:1: \"price\" \"1e3\" is written with an exponent\n");
  EXPECT_EQ(Read("shop/shirts.html"), Replaced(original_["shop/shirts.html"], "12.95", "1e3"));
}

TEST_F(SiteFixture, ApplyingAPriceToLfAndCrLfPagesChangesOnlyThePrice) {
  const std::string shop = ReadFile(VENDIX_EXAMPLES "/shop.html");
  Page("lf.html", WithLineEnds(shop, LineEnd::Lf));
  Page("crlf.html", WithLineEnds(shop, LineEnd::CrLf));
  csv::Table table = Export();
  for (auto& record : table.records)
    if (record.fields[Column(table, "file")].ends_with("lf.html")) record.fields[Column(table, "price")] = "13.50";
  Save(table);
  auto expected = Snapshot();
  for (const char* name : {"lf.html", "crlf.html"}) expected[name] = Replaced(expected[name], "12.95", "13.50");
  const auto result = Run({"apply", "catalogue.csv"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "pages changed: 2, forms changed: 2, rows refused: 0\n");
  EXPECT_EQ(Snapshot(), expected);
}

TEST_F(SiteFixture, ApplyingAPriceToFormsWhoseLabelsShowPriceChangesChangesOnlyThePrice) {
  const std::string settings = R"({"settings": {"showPriceChanges": true}, "products": [)";
  const std::string options = R"("options": [{"name": "Size", "type": "Drop Down List", "value": "S;L:price=+1.5"},
                                             {"name": "Gift", "type": "Radio Buttons", "value": "No;Yes:price=+2"}])";
  const std::string single = Generate(settings + R"({"name": "Label Cap", "price": "7.25", "partNo": "LC1", )" + options + "}]}");
  const std::string multi = Generate(settings + R"({"name": "Label Bag", "price": "9.25", "partNo": "LB1", )" + options +
                                         R"(}, {"name": "Label Box", "price": "3.25", "partNo": "LX1", )" + options + "}]}",
                                     "--multi");
  ASSERT_NE(single.find("L (+$1.50)"), std::string::npos) << single;
  ASSERT_NE(multi.find("Yes (+$2.00)"), std::string::npos) << multi;
  Page("labels.html", "<html><body>\r\n" + single + "\r\n" + multi + "\r\n</body></html>\r\n");
  csv::Table table = Export();
  Edit(table, "Label Cap", "price", "7.5");
  Edit(table, "Label Box", "price", "3.5");
  Save(table);
  auto expected = Snapshot();
  expected["labels.html"] = Replaced(Replaced(expected["labels.html"], "7.25", "7.5"), "3.25", "3.5");
  const auto result = Run({"apply", "catalogue.csv"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "pages changed: 1, forms changed: 2, rows refused: 0\n");
  EXPECT_EQ(Snapshot(), expected);
}

// A catalogue merged from two exports may name one page two ways; all the page's rows apply to
// one reading of it, or the first save's edits would be lost to the second.
TEST_F(SiteFixture, RowsNamingOnePageTwoWaysApplyToOneReading) {
  csv::Table table = Export();
  fs::create_hard_link(site() / "shop/multi.htm", site() / "shop/twin.htm");
  const std::pair<const char*, const char*> names[] = {
      {"A", "site/shop/multi.htm"}, {"B", "./site/shop/multi.htm"}, {"C", "site/shop/twin.htm"}};
  for (const auto& [name, file] : names)
    for (auto& record : table.records)
      if (record.fields[Column(table, "name")] == name) {
        record.fields[Column(table, "file")] = file;
        record.fields[Column(table, "price")] = "0.5";
      }
  Save(table);
  auto expected = Snapshot();
  expected["shop/multi.htm"] =
      Replaced(Replaced(Replaced(expected["shop/multi.htm"], "11.11", "0.5"), "22.22", "0.5"), "33.33", "0.5");
  const auto result = Run({"apply", "catalogue.csv"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "pages changed: 1, forms changed: 3, rows refused: 0\n");
  EXPECT_EQ(Snapshot(), expected);

  // Exported from ".", a page is named without "./", as from anywhere else.
  ASSERT_EQ(Run({"export", ".", "-o", "dot.csv"}).status, 0);
  const csv::Table dot = csv::ParseTable(ReadFile(cli_.dir() / "dot.csv"));
  ASSERT_GT(dot.records.size(), 1u);
  for (std::size_t i = 1; i < dot.records.size(); ++i)
    EXPECT_FALSE(dot.records[i].fields[Column(dot, "file")].starts_with(".")) << dot.records[i].fields[0];
}

// The editor's site panel applies a catalogue held in memory, its pages named within a folder
// that need not be the current one; the same rules hold inside that folder.
TEST_F(SiteFixture, ACatalogueInMemoryAppliesWithinTheFolderGiven) {
  csv::Table table = Export();
  const std::size_t tshirt = Edit(table, "T-Shirt", "price", "13.95");
  for (auto& record : table.records)
    if (record.line == tshirt) record.fields[Column(table, "file")] = "shop/shirts.html";
  std::string text;
  for (const auto& record : table.records) {
    if (record.line != 1 && record.line != tshirt) continue;
    csv::AppendRecord(text, record.fields);
  }
  csv::AppendRecord(text, {"../outside/other.html", "5:1", "0"});
  auto expected = Snapshot();
  expected["shop/shirts.html"] = Replaced(expected["shop/shirts.html"], "12.95", "13.95");
  const UsMoneyFormat money;
  const PlainNumberTest numbers;
  std::istringstream in;
  const Environment env{money, numbers, cli_.dir() / "none.ini", in};
  for (const bool dryRun : {true, false}) {
    std::ostringstream out, err;
    const auto totals = catalogue::ApplyCatalogueText(
        text, "panel", site(), DefaultPageExtensions(), dryRun, out,
        [&err](const catalogue::ApplyNotice& notice) { err << cli::ApplyMessage("panel", notice); }, env);
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->forms, 1u);
    EXPECT_EQ(totals->refused, 1u);
    EXPECT_NE(err.str().find("panel:3: refused: '../outside/other.html' holds a '..' component"), std::string::npos) << err.str();
    EXPECT_EQ(out.str().find("--- a/shop/shirts.html\n+++ b/shop/shirts.html\n") == 0, dryRun) << out.str();
  }
  EXPECT_EQ(Snapshot(), expected);
}

TEST_F(SiteFixture, ApplyWritesOnlyRegularPagesInsideTheCurrentFolder) {
  csv::Table table = Export();
  // Rows whose forms match (the fingerprints are right) but whose files lie outside the site.
  const auto outside = Run({"export", "outside", "site/shop/notes.txt", "-o", "outside.csv"});
  ASSERT_EQ(outside.status, 0) << outside.err;
  const csv::Table rows = csv::ParseTable(ReadFile(cli_.dir() / "outside.csv"));
  ASSERT_EQ(rows.records.size(), 4u);  // the header, other.html's product and notes.txt's two
  const std::size_t file = Column(rows, "file"), price = Column(rows, "price");
  struct Case {
    std::string file;
    std::size_t row;  // of outside.csv: 1 other.html's product, 2 the T-Shirt (notes.txt is shirts.html's twin)
    std::string why;
  };
  const Case cases[] = {
      {(cli_.dir() / "outside/other.html").string(), 1, "is an absolute path"},
      {"site/../outside/other.html", 1, "holds a '..' component"},
      {"site/shop/linked.html", 1, "is a symbolic link"},
      {"site/fr/shop-again/shirts.html", 2, "lies behind a symbolic link"},
      {"site/shop/notes.txt", 2, "is not a page (.htm .html .shtml .php .asp)"},
  };
  std::vector<std::pair<std::size_t, std::string>> refused;
  for (const Case& c : cases) {
    csv::Record record = rows.records[c.row];
    record.fields[file] = c.file;
    record.fields[price] = "99";
    table.records.push_back(record);
    refused.emplace_back(table.records.size(), c.why);
  }
  Save(table);
  const auto before = Snapshot();
  const std::string other = ReadFile(cli_.dir() / "outside/other.html");
  const std::string notes = Read("shop/notes.txt");

  const auto result = Run({"apply", "catalogue.csv"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "pages changed: 0, forms changed: 0, rows refused: 5\n");
  for (const auto& [line, why] : refused)
    EXPECT_NE(result.err.find("catalogue.csv:" + std::to_string(line) + ": refused: '"), std::string::npos) << result.err;
  for (const auto& [line, why] : refused) EXPECT_NE(result.err.find(why), std::string::npos) << why << "\n" << result.err;
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(ReadFile(cli_.dir() / "outside/other.html"), other);
  EXPECT_EQ(Read("shop/notes.txt"), notes);

  // A text page is written when its extension is asked for; a dry run names every file it would write.
  const auto dry = Run({"apply", "catalogue.csv", "--ext", "txt,htm,html", "--dry-run"});
  EXPECT_NE(dry.out.find("would write site/shop/notes.txt\n"), std::string::npos) << dry.out << dry.err;
  EXPECT_NE(dry.out.find("pages changed: 1, forms changed: 1, rows refused: 4\n"), std::string::npos) << dry.out;
  EXPECT_EQ(Read("shop/notes.txt"), notes);

  // Pages named by an absolute path inside the current folder are exported relative to it; a
  // page that apply would refuse is named in a warning.
  ASSERT_EQ(Run({"export", "site", "-o", "relative.csv"}).status, 0);
  const auto absolute = Run({"export", site().string(), "-o", "absolute.csv"});
  EXPECT_EQ(absolute.status, 0) << absolute.err;
  EXPECT_EQ(absolute.err.find("lies outside"), std::string::npos) << absolute.err;
  EXPECT_EQ(ReadFile(cli_.dir() / "absolute.csv"), ReadFile(cli_.dir() / "relative.csv"));
  const std::string up = "../" + cli_.dir().filename().string() + "/outside";
  EXPECT_NE(Run({"export", up}).err.find("warning: '" + up + "/other.html' lies outside the current folder"),
            std::string::npos);
}

TEST(GenerateCsv, CatalogueRowsAreTheProductsOfTheSession) {
  CliFixture cli;
  const auto catalogue = cli.Write("products.csv",
                                   "name,price,partNo,option1Name,option1Type,option1Value\r\n"
                                   "Hat,5,H1,Size,Drop Down List,S;M\r\n"
                                   "\"Scarf, wool\",7.5,S1,,,\r\n");
  const auto result = cli.Run({"generate", "--csv", catalogue.string(), "--client-code", "test", "--multi"});
  EXPECT_EQ(result.status, 0) << result.err;
  const auto session = cli.Run({"generate", "-", "--client-code", "test", "--multi"}, R"({"products": [
      {"name": "Hat", "price": "5", "partNo": "H1", "options": [{"name": "Size", "type": "Drop Down List", "value": "S;M"}]},
      {"name": "Scarf, wool", "price": "7.5", "partNo": "S1"}]})");
  EXPECT_EQ(result.out, session.out);

  const auto bad = cli.Write("bad.csv", "name,price\nHat,5\nCap,five\n");
  const auto refused = cli.Run({"generate", "--csv", bad.string()});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("bad.csv:3: \"price\" must be a number, not \"five\""), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out, "");
}

}  // namespace
}  // namespace vendix::cli
