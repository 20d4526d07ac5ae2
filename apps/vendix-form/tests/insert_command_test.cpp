/*
 * Checks the `read` and `insert` subcommands on pages written into the fixture folder. `read`
 * turns the form at a position into session JSON. `insert` replaces the form there with one
 * generated from a session, or adds given HTML, and then prints the page, writes it to -o, or
 * rewrites it in place. A position is a byte offset or a line:column pair. Round trips pin that
 * reading a form and inserting it again reproduces the page byte for byte, and refusals pin that
 * nothing is written.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli_test_support.h"
#include "text/line_ends.h"

namespace vendix::cli {
namespace {

using testing::CliFixture;
using testing::Replaced;

// The opening tag for client code "test" and the default CGI dir; the page parts around it use CR
// LF like the generated forms.
const std::string kOpen = "<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\">";
const std::string kHead = "<html>\r\n<body>\r\n<p>Shop</p>\r\n";
const std::string kTail = "\r\n</body>\r\n</html>\r\n";

// Binary mode keeps CR LF, so comparisons are byte for byte.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

// EXPECT rather than ASSERT, because this helper returns a value and ASSERT only works in
// functions returning void.
std::string TShirtForm(CliFixture& cli) {
  const auto result = cli.Run({"generate", VENDIX_EXAMPLES "/tshirt.json"});
  EXPECT_EQ(result.status, 0) << result.err;
  return result.out;
}

TEST(InsertCommand, ReadBackAndInsertedAgainLeavesThePageUnchanged) {
  CliFixture cli;
  const std::string page = kHead + TShirtForm(cli) + kTail;
  const auto path = cli.Write("page.html", page);
  // The byte offset of "Qty:" lies inside the form and is used as the cursor position.
  const std::string at = std::to_string(page.find("Qty:"));
  const auto read = cli.Run({"read", path.string(), "--at", at});
  ASSERT_EQ(read.status, 0) << read.err;
  const auto session = cli.Write("session.json", read.out);

  // Inserting the session that `read` produced must give back the original page, so reading loses
  // nothing the generator writes.
  const auto result = cli.Run({"insert", path.string(), "--at", at, "--session", session.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, page);
}

TEST(InsertCommand, EveryBlockOfAMultiItemFormReadBackAndInsertedAgainLeavesThePageUnchanged) {
  CliFixture cli;
  // Only the last product has a weight and the first one options: every block writes the
  // Weight field and the option fillers, and must keep them when it is written again.
  const auto generated = cli.Run({"generate", "--multi", "--client-code", "test"}, R"({"products": [
      {"name": "A", "price": "1", "options": [{"name": "Size", "type": "Radio Buttons", "value": "S;M"},
                                              {"name": "Note", "type": "Text Box"}]},
      {"name": "B", "price": "2"},
      {"name": "C", "price": "3", "weight": "4", "addItemText": "Buy all"}]})");
  ASSERT_EQ(generated.status, 0) << generated.err;
  const std::string page = kHead + generated.out + kTail;
  const auto path = cli.Write("page.html", page);
  // The offset of each product's quoted name selects that product's block as the cursor.
  for (const char* name : {"\"A\"", "\"B\"", "\"C\""}) {
    const std::string at = std::to_string(page.find(name));
    const auto read = cli.Run({"read", path.string(), "--at", at});
    ASSERT_EQ(read.status, 0) << read.err;
    const auto session = cli.Write("session.json", read.out);
    const auto result = cli.Run({"insert", path.string(), "--at", at, "--session", session.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, page) << name;
  }
}

TEST(InsertCommand, ReplacesTheFormAtTheCursor) {
  CliFixture cli;
  const std::string shirt = TShirtForm(cli);
  const std::string page = kHead + shirt + kTail;
  const auto path = cli.Write("page.html", page);
  ::chmod(path.c_str(), 0640);
  const auto session = cli.Write("cap.json", R"({"products": [{"name": "Cap", "price": "5", "partNo": "C1"}]})");
  const std::string at = std::to_string(page.find("Qty:"));

  // Without -o or --in-place, the new page goes to stdout and the file is left as it was.
  const auto printed = cli.Run({"insert", path.string(), "--at", at, "--session", session.string()});
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printed.out.find("T-Shirt"), std::string::npos);
  EXPECT_NE(printed.out.find("<input type=hidden name=\"Item\" value=\"Cap\">"), std::string::npos);
  // The text before the form and the form's opening tag are unchanged.
  EXPECT_EQ(printed.out.substr(0, kHead.size() + kOpen.size()), kHead + kOpen);
  // The last 9 bytes of the form are "</form>" plus CR LF, so the new form ends exactly where the
  // old one did, followed by the old tail.
  EXPECT_EQ(printed.out.substr(printed.out.size() - kTail.size() - 9), "</form>\r\n" + kTail);
  EXPECT_EQ(ReadFile(path), page);

  const auto out = cli.dir() / "out.html";
  // -o writes the same page that was printed, and the source page is not touched.
  EXPECT_EQ(cli.Run({"insert", path.string(), "--at", at, "--session", session.string(), "-o", out.string()}).status, 0);
  EXPECT_EQ(ReadFile(out), printed.out);
  EXPECT_EQ(ReadFile(path), page);

  // --in-place prints nothing and rewrites the page with the same content that was printed.
  const auto inPlace = cli.Run({"insert", path.string(), "--at", at, "--session", session.string(), "--in-place"});
  ASSERT_EQ(inPlace.status, 0) << inPlace.err;
  EXPECT_EQ(inPlace.out, "");
  EXPECT_EQ(ReadFile(path), printed.out);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The rewritten file keeps its 0640 permission bits.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // No file with ".vendix-" in its name is left in the folder after the in-place write.
  for (const auto& entry : std::filesystem::directory_iterator(cli.dir()))
    EXPECT_EQ(entry.path().filename().string().find(".vendix-"), std::string::npos) << entry.path();
}

TEST(InsertCommand, APriceChangedOnTheSamplePageChangesOnlyThePriceInThePagesLineEnds) {
  // The same edit is made on LF and on CR LF copies of the sample page, to show that the page's
  // own line ends are kept.
  for (const LineEnd end : {LineEnd::Lf, LineEnd::CrLf}) {
    SCOPED_TRACE(end == LineEnd::Lf ? "LF" : "CR LF");
    CliFixture cli;
    const std::string page = WithLineEnds(ReadFile(VENDIX_EXAMPLES "/shop.html"), end);
    const auto path = cli.Write("shop.html", page);
    const auto read = cli.Run({"read", path.string(), "--at", "15:1"});
    ASSERT_EQ(read.status, 0) << read.err;
    ASSERT_NE(read.out.find("\"12.95\""), std::string::npos) << read.out;
    const auto session = cli.Write("session.json", Replaced(read.out, "\"12.95\"", "\"13.50\""));
    const auto result = cli.Run({"insert", path.string(), "--at", "15:1", "--session", session.string(), "--in-place"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The only bytes that change are those of the edited price.
    EXPECT_EQ(ReadFile(path), Replaced(page, "12.95", "13.50"));

    // HTML given as a file goes in with the page's line ends too, whatever the file's own.
    const auto html = cli.Write("snippet.html", "<p>\r\nView</p>\n");
    // The snippet file mixes CR LF and LF; every line end in it must come out as the page's.
    const auto at = cli.Run({"insert", path.string(), "--at", "33:1", "--html", html.string()});
    ASSERT_EQ(at.status, 0) << at.err;
    EXPECT_NE(at.out.find(std::string("<p>") + std::string(LineEndText(end)) + "View</p>" + std::string(LineEndText(end))),
              std::string::npos);
    // Every line end in the output is already the page's, so converting it again changes nothing.
    EXPECT_EQ(at.out, WithLineEnds(at.out, end));
  }
}

// HTML given with the cursor inside a form goes right after that form's closing tag. Elsewhere it
// goes exactly at the cursor.
TEST(InsertCommand, GivenHtmlGoesAtTheCursorOrAfterTheReadForm) {
  CliFixture cli;
  const std::string shirt = TShirtForm(cli);
  const std::string page = kHead + shirt + kTail;
  const auto path = cli.Write("page.html", page);
  const std::string snippet = "<a href=\"/cgi-bin/vendix.exe/test-ItemList\">View Cart</a>";
  const auto html = cli.Write("snippet.html", snippet);

  auto result = cli.Run({"insert", path.string(), "--at", std::to_string(page.find("Qty:")), "--html", html.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  // Offset just past "</form>" (7 bytes) in the page, where the snippet is expected.
  const std::size_t formEnd = kHead.size() + shirt.rfind("</form>") + 7;
  EXPECT_EQ(result.out, page.substr(0, formEnd) + snippet + page.substr(formEnd));

  result = cli.Run({"insert", path.string(), "--at", "3:4", "--html", html.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "<html>\r\n<body>\r\n<p>" + snippet + "Shop</p>\r\n" + shirt + kTail);
}

// A form made of <!--Item N--> blocks is taken as multi-item. Inserting at block A replaces only
// that block, with product C, and block B stays after it.
TEST(InsertCommand, MultiItemBlockSwitchesTheGenerationToMultipleItems) {
  CliFixture cli;
  const std::string form = kOpen + "\r\n\r\n<!--Item 1-->\r\n<input type=hidden name=\"Item\" value=\"A\">\r\n<P>\r\n"
                                   "\r\n<!--Item 2-->\r\n<input type=hidden name=\"Item\" value=\"B\">\r\n"
                                   "<br><input type=submit value=\"Go\">\r\n</form>";
  const auto path = cli.Write("page.html", form);
  const auto session = cli.Write("s.json", R"({"products": [{"name": "C", "price": "1"}]})");
  const auto result =
      cli.Run({"insert", path.string(), "--at", std::to_string(form.find("\"A\"")), "--session", session.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::size_t block = result.out.find("<!--Item 1-->\r\n<font size=+1><b>C</b>");
  ASSERT_NE(block, std::string::npos) << result.out;
  EXPECT_LT(block, result.out.find("<!--Item 2-->\r\n<input type=hidden name=\"Item\" value=\"B\">"));
  EXPECT_EQ(result.out.find("Add To Shopping Cart"), std::string::npos);  // a middle block has no button
}

// Each refusal exits 2 with empty stdout, leaves the page as it was and creates no -o file. The
// cases are a product with no price, a cursor outside the page body, a missing page or HTML file,
// both or neither of --session and --html, both -o and --in-place, and no --at.
TEST(InsertCommand, RefusesWithoutWritingAnything) {
  CliFixture cli;
  const std::string page = kHead + TShirtForm(cli) + kTail;
  const auto path = cli.Write("page.html", page);
  const auto blank = cli.Write("blank.json", R"({"products": [{"name": "Cap"}]})");
  const auto cap = cli.Write("cap.json", R"({"products": [{"name": "Cap", "price": "5"}]})");
  const auto out = cli.dir() / "out.html";
  const std::string at = std::to_string(page.find("Qty:"));
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"insert", path.string(), "--at", at, "--session", blank.string(), "--in-place"},
       "1 field has been left blank (Price)   Click Back to enter all information."},
      {{"insert", path.string(), "--at", at, "--session", blank.string(), "-o", out.string()}, "left blank"},
      {{"insert", path.string(), "--at", "0", "--session", cap.string(), "--in-place"}, "outside the page body"},
      {{"insert", (cli.dir() / "none.html").string(), "--at", "0", "--html", cap.string()}, "no such file"},
      {{"insert", path.string(), "--at", at, "--html", (cli.dir() / "none.html").string(), "--in-place"},
       "cannot read the HTML file"},
      {{"insert", path.string(), "--at", at, "--session", cap.string(), "--html", cap.string()}, "either --session"},
      {{"insert", path.string(), "--at", at}, "either --session"},
      {{"insert", path.string(), "--at", at, "--session", cap.string(), "-o", out.string(), "--in-place"},
       "either -o OUT or --in-place"},
      {{"insert", path.string(), "--session", cap.string()}, "--at POS is required"},
  };
  for (const Case& c : cases) {
    const auto result = cli.Run(c.args);
    EXPECT_EQ(result.status, 2) << c.error;
    EXPECT_EQ(result.out, "") << c.error;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    EXPECT_EQ(ReadFile(path), page) << c.error;
    EXPECT_FALSE(std::filesystem::exists(out)) << c.error;
  }
}

}  // namespace
}  // namespace vendix::cli
