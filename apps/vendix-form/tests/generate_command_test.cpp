/*
 * Exercises the `generate` and `snippet` subcommands. A JSON session, read from a path or from
 * stdin when the path is `-` or left out, holds settings and products. Command-line flags override
 * the session's settings, and settings missing from both come from the store that `config` writes.
 * Expected outputs pin the exact HTML with CR LF line ends. Invalid JSON and bad values exit 2
 * with nothing on stdout and one stderr line per problem, while odd but accepted values yield
 * output plus warnings.
 */
#include <gtest/gtest.h>

#include "cli_test_support.h"
#include "settings/option_sets.h"
#include "settings/posix_store_io.h"

namespace vendix::cli {
namespace {

using testing::CliFixture;

// The exact form expected from the sample tshirt.json session: one product, with the default CGI
// dir and the client code "test" in the action.
constexpr const char* kTShirtForm =
    "<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\">\r\n"
    "<font size=+1><b>T-Shirt</b></font><br>\r\n"
    "<input type=hidden name=\"PartNo\" value=\"TS1\">\r\n"
    "<input type=hidden name=\"Item\" value=\"T-Shirt\">\r\n"
    "Qty: <input type=text name=\"Qty\" value=\"1\" size=3>\r\n"
    "<b>Price: $12.95</b>\r\n"
    "<input type=hidden name=\"Price\" value=\"12.95\">\r\n"
    "<br>\r\n"
    "<br><input type=submit value=\"Add To Shopping Cart\">\r\n"
    "</form>\r\n";

TEST(GenerateCommand, ExampleSessionFile) {
  CliFixture cli;
  // VENDIX_EXAMPLES is a string literal joined to the file name at compile time, so the path
  // points into the examples folder.
  const auto result = cli.Run({"generate", VENDIX_EXAMPLES "/tshirt.json"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, kTShirtForm);
  EXPECT_EQ(result.err, "");
}

TEST(GenerateCommand, FlagsOverrideTheFileAndStdinWorks) {
  CliFixture cli;
  const std::string session =
      R"({"settings": {"clientCode": "shop", "cgiDir": "/scripts/"}, "products": [{"name": "A", "price": "1"}]})";
  // "-" reads the session from stdin. The flag's client code replaces the session's "shop" while
  // the session's cgiDir is kept, --no-format drops the <br> breaks, and --target adds a target
  // attribute.
  auto result = cli.Run({"generate", "-", "--client-code", "test", "--no-format", "--target", "main"}, session);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out.substr(0, result.out.find("\r\n")),
            "<form method=post action=\"/scripts/vendix.exe/test-AddItem\" target=\"main\">");
  EXPECT_EQ(result.out.find("<br>"), std::string::npos);

  // With no path, stdin is read as well. --multi marks each product with an item comment, and
  // --hide-qty turns the Qty box into a hidden field holding 1.
  result = cli.Run({"generate", "--multi", "--hide-qty"}, session);
  EXPECT_NE(result.out.find("<!--Item 1-->"), std::string::npos);
  EXPECT_NE(result.out.find("<input type=hidden name=\"Qty\" value=\"1\">"), std::string::npos);

  // No products, whether the list is empty or missing, yields no output at all.
  EXPECT_EQ(cli.Run({"generate"}, R"({"products": []})").out, "");
  EXPECT_EQ(cli.Run({"generate"}, "{}").out, "");
}

// In a multi-item form, a field one product needs is written for every product. B's weight gives A
// an empty Weight field, and A's option gives the other block an empty p1 filler.
TEST(GenerateCommand, MultiItemPresenceAndFillersFollowTheWholeList) {
  CliFixture cli;
  const auto result = cli.Run({"generate", "--multi"}, R"({"products": [
      {"name": "A", "price": "1", "options": [{"name": "Size", "type": "Drop Down List", "value": "S;M"}]},
      {"name": "B", "price": "2", "weight": "3"}]})");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("name=\"Price\" value=\"1\">\r\n<input type=hidden name=\"Weight\" value=\"\">"),
            std::string::npos);
  EXPECT_NE(result.out.find("<input type=hidden name=\"p1\" value = \"\">"), std::string::npos);
}

// The template is found relative to the session file's folder. A template forces one form per
// product even though multiItem is set. <!form>, <!item> and <!clientcode> are replaced, the
// client code being "test" when none is configured.
TEST(GenerateCommand, TemplateRelativeToTheSessionAndForcesOneItemPerForm) {
  CliFixture cli;
  cli.Write("product.tpl", "<!form>\r\n<!item> <!clientcode>\r\n</form>");
  const auto session = cli.Write("s.json", R"({"settings": {"useTemplate": true, "templateFile": "product.tpl",
      "multiItem": true}, "products": [{"name": "A", "price": "1"}, {"name": "B", "price": "2"}]})");
  auto result = cli.Run({"generate", session.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\">A test\r\n</form>\r\n"
            "<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\">B test\r\n</form>\r\n");

  // A missing template yields a "Template File Not Found" line for each product on stdout, exit
  // status 1, and the path on stderr.
  result = cli.Run({"generate", session.string(), "--template", (cli.dir() / "missing.tpl").string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "Template File Not Found\r\nTemplate File Not Found\r\n");
  EXPECT_NE(result.err.find("missing.tpl"), std::string::npos);
}

// For 1, 2 and 10 products, in each layout, a target given in the session or by flag must reach
// every form tag that is written.
TEST(GenerateCommand, FrameTargetReachesEveryFormWhateverTheProductCount) {
  CliFixture cli;
  cli.Write("product.tpl", "<!form><!item> <!target>\r\n</form>");
  enum class Layout { OneItem, MultiItem, Template };
  for (const int count : {1, 2, 10}) {
    std::string products;
    // Builds the comma-separated product list "P1" to "Pcount".
    for (int i = 1; i <= count; ++i)
      products += std::string(i > 1 ? ", " : "") + R"({"name": "P)" + std::to_string(i) + R"(", "price": "1"})";
    for (const Layout layout : {Layout::OneItem, Layout::MultiItem, Layout::Template}) {
      for (const bool fromFlag : {false, true}) {
        std::string settings = R"("clientCode": "shop")";
        if (layout == Layout::MultiItem) settings += R"(, "multiItem": true)";
        if (layout == Layout::Template) settings += R"(, "useTemplate": true, "templateFile": "product.tpl")";
        // The session file is rewritten on each pass; the file's target sits at the top level of
        // the session, beside "settings", not inside it.
        const auto session = cli.Write("s.json", "{\"settings\": {" + settings + "}" +
                                                     (fromFlag ? std::string() : R"(, "target": "_top")") +
                                                     ", \"products\": [" + products + "]}");
        std::vector<std::string> args = {"generate", session.string()};
        if (fromFlag) args.insert(args.end(), {"--target", "_top"});
        const auto result = cli.Run(args);
        const std::string where = std::to_string(count) + " products, layout " +
                                  std::to_string(static_cast<int>(layout)) + (fromFlag ? ", flag" : ", file");
        ASSERT_EQ(result.status, 0) << where << "\n" << result.err;
        // Each form tag carrying the target ends with this text, so counting its matches counts
        // the forms that received it.
        const std::string opening = "-AddItem\" target=\"_top\">";
        std::size_t forms = 0;
        for (std::size_t at = result.out.find(opening); at != std::string::npos; at = result.out.find(opening, at + 1))
          ++forms;
        // A multi-item layout writes one form for all products; the other layouts write one form
        // per product.
        EXPECT_EQ(forms, layout == Layout::MultiItem ? 1u : static_cast<std::size_t>(count)) << where;
        if (layout == Layout::Template) {
          // In the template, <!target> becomes the bare target text; checking the last product
          // shows that the ten-product case reaches its end.
          EXPECT_NE(result.out.find("P" + std::to_string(count) + " _top\r\n"), std::string::npos) << where;
        }
      }
    }
  }
}

// A product missing its Qty and Price still exits 0. The wizard's blank-fields message is the
// whole output, and a warning naming the product goes to stderr.
TEST(GenerateCommand, RequiredFieldMessageIsTheOutputWithAWarning) {
  CliFixture cli;
  const auto result = cli.Run({"generate"}, R"({"products": [{"name": "A", "qty": ""}]})");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            " 2 fields have been left blank (Quantity and Price)   Click Back to enter all information.\r\n");
  EXPECT_NE(result.err.find("product 1"), std::string::npos);
}

// Each session below must exit 2 with empty stdout and stderr holding the given part of the
// message.
TEST(GenerateCommand, RefusesWhatTheWizardWouldRefuse) {
  struct Case {
    const char* session;
    const char* message;  // part of the error
  } cases[] = {
      {R"({"products": [{"options": [{"name": "Size:", "type": "Text Box"}]}]})", "product 1: option 1: the name"},
      {R"({"products": [{}, {"options": [{"name": "Gift  Wrap", "type": "Text Box"}]}]})", "product 2: option 1"},
      {R"({"products": [{"options": [{"name": "Size", "type": "Text Box"}, {"name": "size", "type": "Hidden"}]}]})",
       "option 2: the name \"size\" is used by option 1"},
      {R"({"products": [{"options": [{"name": "Size", "type": "Slider"}]}]})", "unknown type \"Slider\""},
      {R"({"products": [{"options": [{"name": "C", "type": "Drop Down List", "value": "Red,Dark"}]}]})",
       "value \"Red,Dark\""},
      {R"({"products": [{"options": [{"name": "C", "type": "Radio Buttons", "value": "A  B"}]}]})", "value \"A  B\""},
      {R"({"products": [{"options": [{"name": "C", "type": "Check Box", "value": "Yes:color=red;No"}]}]})",
       "\"color=red\" is not a partno="},
      {R"({"products": [{"options": [{"name": "C", "type": "Drop Down List", "value": "A:partno=x:y"}]}]})",
       "part number may not hold a colon"},
      {R"({"products": [{"options": [{"name": "C", "type": "Drop Down List", "value": "Red;red"}]}]})",
       "\"red\" is listed twice"},
      {R"({"products": [{"price": "12 lbs"}]})", "\"price\" must be a number"},
      {R"({"products": [{"weight": "2 kg"}]})", "\"weight\" must be a number"},
      {R"({"products": [{"shipping": "free"}]})", "\"shipping\" must be a number"},
      {R"({"products": [{"qty": "a"}]})", "Qty must be numeric.  Please re-enter"},
      {R"({"products": [{"qty": "1;;5"}]})", "Error in QtyDrop, values must be numeric.  Please re-enter"},
      {R"({"products": [{"name": 5}]})", "\"name\" must be a string"},
      {R"({"products": [{"name": "A", "name": "B"}]})", "\"name\" is given twice"},
      {"{\"products\": [\n{\"name\": }]}", "invalid JSON: parse error at line 2, column 10"},
      {R"({"x": 5555.5e574})", "invalid JSON: number overflow"},  // once an uncaught exception
      {"{\"products\": [{\"name\": \"Caf\xe9\"}]}", "invalid JSON: parse error at line 1, column 28: invalid string: ill-formed UTF-8 byte 0xE9"},
      {R"({"settings": [], "products": []})", "\"settings\" must be an object"},
      {R"({"products": {}})", "\"products\" must be a list"},
      {R"({"products": [{"options": [{"name": "A", "colour": "red"}]}]})", "product 1: option 1: unknown key \"colour\""},
      {R"({"products": [{}, 5]})", "product 2: must be an object"},
      {R"({"extra": {"a": 1, "a": 2}, "products": []})", "\"a\" is given twice"},  // inside what is ignored too
      {R"({"settings": {"multiItem": "yes"}})", "settings: \"multiItem\" must be true or false"},
      {R"([])", "the session must be a JSON object"},
      {R"({"products": []} x)", "invalid JSON: parse error at line 1, column 18"},
  };
  CliFixture cli;
  for (const Case& c : cases) {
    const auto result = cli.Run({"generate"}, c.session);
    EXPECT_EQ(result.status, 2) << c.session;
    EXPECT_EQ(result.out, "") << c.session;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.session << "\n" << result.err;
  }
}

// The whole text is checked, what is skipped included; a fault is told where it starts.
TEST(GenerateCommand, LocatesInvalidJson) {
  // Columns are 1-based byte positions on the line and point at the byte where reading fails. In
  // {"n": 1.e5}, the 'e' is byte 9, and an invalid UTF-8 byte is located the same way. Only number
  // overflow carries no position.
  struct Case {
    std::string session;
    std::string message;  // after "invalid JSON: "
  } cases[] = {
      {R"({"extra": {"flag": tru}, "products": []})", "parse error at line 1, column 23: invalid literal: expected 'true'"},
      {"{\"products\": [],\n \"n\": -}", "parse error at line 2, column 8: invalid number: expected a digit, not '}'"},
      {R"({"n": 1.e5})", "parse error at line 1, column 9: invalid number: expected a digit, not 'e'"},
      {"{\"products\": []}\n\n  ]", "parse error at line 3, column 3: unexpected ']' after the JSON value"},
      {"{\"k\xff\": 1}", "parse error at line 1, column 4: invalid string: ill-formed UTF-8 byte 0xFF"},
      {"{\"products\": [\n{\"name\": \"A\xc3(\"}]}", "parse error at line 2, column 12: invalid string: ill-formed UTF-8 byte 0xC3"},
      {"{\"a\": \"\xed\xa0\x80\"}", "parse error at line 1, column 8: invalid string: ill-formed UTF-8 byte 0xED"},
      {R"({"products": [{"name": "A"})", "parse error at line 1, column 28: unexpected end of the text"},
      {R"({"products": [{"name": "A)", "parse error at line 1, column 26: the string is not closed"},
      {"{\"a\": \"x\ty\"}", "parse error at line 1, column 9: invalid string: control character byte 0x09 must be escaped"},
      {R"({"a": "\ud800"})", "parse error at line 1, column 8: invalid string: a high surrogate must be followed by a low one"},
      {R"({"a": "\x"})", "parse error at line 1, column 8: invalid string: unknown escape '\\x'"},
      {R"({"a" 1})", "parse error at line 1, column 6: expected ':', not '1'"},
      {R"({"a": [1 2]})", "parse error at line 1, column 10: expected ',' or ']', not '2'"},
      {"", "parse error at line 1, column 1: unexpected end of the text"},
      {R"({"big": -1e999, "x": })", "number overflow parsing '-1e999'"},  // the first fault, in reading order
  };
  CliFixture cli;
  for (const Case& c : cases) {
    const auto result = cli.Run({"generate"}, c.session);
    EXPECT_EQ(result.status, 2) << c.session;
    // The whole stderr is pinned: the program name, the source name "stdin", then the message.
    EXPECT_EQ(result.err, "vendix-form: stdin: invalid JSON: " + c.message + "\n") << c.session;
  }
  // A duplicate key deep inside an unknown top-level key is still an error. The warning that the
  // key is ignored comes first, then the duplicate, without the "invalid JSON" prefix.
  const auto nested = cli.Run({"generate"}, R"({"x": {"a": [{"b": {"k": 1, "k": 2}}]}, "products": []})");
  EXPECT_EQ(nested.err, "vendix-form: warning: unknown key \"x\" ignored\n"
                        "vendix-form: stdin: the key \"k\" is given twice in one object\n");
}

// Problems do not stop at the first one: every one is reported on its own line, in product then
// option order, with the offending value quoted.
TEST(GenerateCommand, ReportsEveryProblemOneALine) {
  CliFixture cli;
  const auto result = cli.Run({"generate"}, R"({"products": [{"price": "x", "qty": "a"},
      {"options": [{"name": "A:", "type": "Text Box"}, {"name": "B", "type": "Radio Buttons", "value": "1;1"}]}]})");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "vendix-form: stdin: product 1: \"price\" must be a number, not \"x\"\n"
            "vendix-form: stdin: product 1: \"qty\" \"a\": Qty must be numeric.  Please re-enter\n"
            "vendix-form: stdin: product 2: option 1: the name \"A:\" may not hold colons, semi-colons, commas or two "
            "blanks in a row\n"
            "vendix-form: stdin: product 2: option 2: the value \"1\" is listed twice\n");
}

TEST(GenerateCommand, AcceptsWhatTheGeneratorsSkipOrTheWizardAllows) {
  // Each session must succeed. The cases are an option with an empty name or an empty type, signed
  // prices and quantity lists with empty entries, blanks around a price, free text in "discount",
  // a byte order mark, and oversized or non-string values under keys that are read but not used.
  const char* sessions[] = {
      R"({"products": [{"name": "A", "price": "1", "options": [{"name": "", "type": "Slider"}, {"name": "B", "type": ""}]}]})",
      R"({"products": [{"name": "A", "price": "+1", "qty": "1;2;5", "options":
          [{"name": "C", "type": "Drop Down List", "value": "Red:PRICE=+2,Partno=R1;;Blue;"}]}]})",
      R"({"products": [{"name": "A", "price": " 1 ", "discount": "anything goes"}]})",
      // A byte order mark, and integers past 64 bits (read, never used).
      "\xef\xbb\xbf{\"products\": [{\"name\": \"A\", \"price\": \"1\"}], \"formRead\": [123456789012345678901234567890]}",
      R"({"products": [{"name": "A", "price": "1"}], "lastItem": -99999999999999999999, "formRead": [1e5, 2, "\ud83d\ude00"]})",
  };
  CliFixture cli;
  for (const char* session : sessions) {
    const auto result = cli.Run({"generate"}, session);
    EXPECT_EQ(result.status, 0) << session << "\n" << result.err;
    EXPECT_NE(result.out, "");
  }
  const auto options = R"({"products": [{"name": "A", "price": "1", "options": [)";
  std::string many = options;
  // Twenty-one Text Box options on one product are refused with exit 2.
  for (int i = 1; i <= 21; ++i) many += std::string(i > 1 ? "," : "") + R"({"name": "O)" + std::to_string(i) + R"(", "type": "Text Box"})";
  EXPECT_EQ(cli.Run({"generate"}, many + "]}]}").status, 2);
}

// The number test takes these, so the forms are made as typed; each odd amount is named.
TEST(GenerateCommand, OddMoneyIsGeneratedWithAWarningALine) {
  CliFixture cli;
  // Odd money still yields forms, with one warning each: a negative price, more than two decimals,
  // an exponent in an option price, and B's 5 with -6 for size S, which gives -1.
  const auto result = cli.Run({"generate", "--client-code", "test"}, R"({"products": [
      {"name": "A", "price": "-3", "shipping": "12.999",
       "options": [{"name": "Size", "type": "Drop Down List", "value": "S;L:price=+1e3"}]},
      {"name": "B", "price": "5", "options": [{"name": "Size", "type": "Radio Buttons", "value": "S:price=-6;M"}]}]})");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("Price: $-3"), std::string::npos) << result.out;
  EXPECT_EQ(result.err,
            "vendix-form: warning: product 1: \"price\" \"-3\" is below zero\n"
            "vendix-form: warning: product 1: \"shipping\" \"12.999\" has more than two decimals, which the money "
            "format and the cart may round differently\n"
            "vendix-form: warning: product 1: option 1: value \"L\": price \"+1e3\" is written with an exponent\n"
            "vendix-form: warning: product 2: option 1: value \"S\": price \"-6\" takes the price below zero\n");

  // A CSV catalogue with a header row goes through the same number checks, so an exponent in its
  // price is warned about in the same words.
  const auto catalogue = cli.Write("odd.csv", "name,price\nHat,1e3\n");
  const auto fromCsv = cli.Run({"generate", "--csv", catalogue.string(), "--client-code", "test"});
  EXPECT_EQ(fromCsv.status, 0);
  EXPECT_EQ(fromCsv.err, "vendix-form: warning: product 1: \"price\" \"1e3\" is written with an exponent\n");
}

TEST(GenerateCommand, UsageErrors) {
  CliFixture cli;
  // An unknown option, two paths, --single together with --multi, an unknown command and no
  // command at all are each refused with exit 2 and a message.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"generate", "--bogus"}, {"generate", "a", "b"}, {"generate", "--single", "--multi"}, {"nope"}, {}}) {
    const auto result = cli.Run(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err, "");
  }
  // A session path that does not exist is a usage error too, not a failure with exit 1.
  EXPECT_EQ(cli.Run({"generate", (cli.dir() / "missing.json").string()}).status, 2);
  const auto help = cli.Run({"generate", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: vendix-form generate"), std::string::npos);
}

// Each snippet is pinned byte for byte: a form by default, a link with --get, an image inside the
// link with --image, and for "summary" an iframe defaulting to 250 by 100 with frameborder 0,
// which --border turns into 1.
TEST(SnippetCommand, PiecesWithDefaultsAndFlags) {
  CliFixture cli;
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {{"snippet", "view", "--client-code", "test"},
       "<form method=Post action=\"/cgi-bin/vendix.exe/test-ItemList\">\r\n<input type=submit value=\"View Shopping "
       "Cart\">\r\n</form>"},
      {{"snippet", "view", "--client-code", "test", "--get", "--target", "main"},
       "<a href=\"/cgi-bin/vendix.exe/test-ItemList\" target=\"main\">View Shopping Cart</a>"},
      {{"snippet", "empty", "--client-code", "c", "--cgi-dir", "/scripts/", "--text", "Clear"},
       "<form method=post action=\"/scripts/vendix.exe/c-Empty\">\r\n<input type=submit value=\"Clear\">\r\n</form>"},
      {{"snippet", "logon", "--client-code", "c", "--get", "--image", "/in.gif"},
       "<a href=\"/cgi-bin/vendix.exe/c-user\">\r\n<img src=\"/in.gif\" alt=\"Log In\" border=0></a>"},
      {{"snippet", "status", "--client-code", "c", "--get"},
       "<a href=\"/cgi-bin/vendix.exe/c-OrderStatus\">Order Status</a>"},
      {{"snippet", "summary", "--client-code", "test"},
       "<iframe width=250 height=100 src=\"/cgi-bin/vendix.exe/test-cartsummary\" frameborder= 0 ></iframe>"},
      {{"snippet", "summary", "--client-code", "t", "--width", "300", "--height", "80", "--border"},
       "<iframe width=300 height=80 src=\"/cgi-bin/vendix.exe/t-cartsummary\" frameborder=1 ></iframe>"},
  };
  for (const Case& c : cases) {
    const auto result = cli.Run(c.args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.expected);
  }
  // These are refused with exit 2: no piece named, an unknown piece, --target on "status", --get
  // on "summary", and --get together with --post.
  for (const auto& args : std::vector<std::vector<std::string>>{{"snippet"},
                                                                {"snippet", "basket"},
                                                                {"snippet", "status", "--target", "x"},
                                                                {"snippet", "summary", "--get"},
                                                                {"snippet", "view", "--get", "--post"}})
    EXPECT_EQ(cli.Run(args).status, 2);
}

}  // namespace
}  // namespace vendix::cli

namespace vendix::cli {
namespace {

// Values stored by `config` fill what neither the session nor a flag gives. The CGI dir "/scripts"
// comes out as "/scripts/" in the action, and IncludeFormat 0 drops the <br> breaks.
TEST(GenerateCommand, SettingsLeftOutComeFromTheStore) {
  testing::CliFixture cli;
  ASSERT_EQ(cli.Run({"config", "ClientCode", "shop"}).status, 0);
  ASSERT_EQ(cli.Run({"config", "LastCGIDir", "/scripts"}).status, 0);
  ASSERT_EQ(cli.Run({"config", "IncludeFormat", "0"}).status, 0);
  const std::string products = R"("products": [{"name": "A", "price": "1"}])";
  auto result = cli.Run({"generate"}, "{" + products + "}");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out.substr(0, result.out.find("\r\n")),
            "<form method=post action=\"/scripts/vendix.exe/shop-AddItem\">");
  EXPECT_EQ(result.out.find("<br>"), std::string::npos);

  // A session setting beats the store for that key only; the CGI dir still comes from the store.
  result = cli.Run({"generate"}, R"({"settings": {"clientCode": "file"}, )" + products + "}");
  EXPECT_EQ(result.out.substr(0, result.out.find("\r\n")),
            "<form method=post action=\"/scripts/vendix.exe/file-AddItem\">");
  // Snippets read the same stored client code and CGI dir.
  EXPECT_EQ(cli.Run({"snippet", "status", "--get"}).out,
            "<a href=\"/scripts/vendix.exe/shop-OrderStatus\">Order Status</a>");
}

}  // namespace
}  // namespace vendix::cli

namespace vendix::cli {
namespace {

// An option set saved under a name is used by a product option that gives only "set", matched
// regardless of case. Its values become radio buttons, and its definition appears in a hidden
// field.
TEST(GenerateCommand, OptionsFromSavedSetsAndPriceChangesInLabels) {
  testing::CliFixture cli;
  {
    PosixStoreServices io;
    SettingsStore store(cli.settingsFile(), "Vendix", io.services());
    // The store lives in its own block, so it is destroyed before the command opens the same
    // settings file.
    ASSERT_TRUE(SaveOptionSet(store, "T-shirt sizes", {"Size", "S;XL:price=+2", "Radio Buttons"}).ok());
  }
  const std::string products = R"("products": [{"name": "A", "price": "1", "options": [{"set": "t-shirt SIZES"}]}])";
  auto result = cli.Run({"generate"}, "{" + products + "}");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("<input type=radio name=\"p1\" value=\"XL\">XL<br>"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("value=\"r-Size;S;XL:price=+2\""), std::string::npos) << result.out;

  // showPriceChanges adds each value's price change, in the US money format, to its label.
  result = cli.Run({"generate"}, R"({"settings": {"showPriceChanges": true}, )" + products + "}");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("value=\"XL\">XL (+$2.00)<br>"), std::string::npos) << result.out;

  struct Case {
    const char* option;
    const char* error;
  };
  // An unknown set name, "set" together with other option keys, and a non-string set name are each
  // refused with exit 2.
  const Case cases[] = {
      {R"({"set": "Colors"})", "product 1: option 1: unknown option set \"Colors\""},
      {R"({"set": "T-shirt sizes", "name": "X"})", "product 1: option 1: an option with \"set\" has no"},
      {R"({"set": 3})", "product 1: option 1: \"set\" must be a string"},
  };
  for (const Case& c : cases) {
    result = cli.Run({"generate"}, R"({"products": [{"name": "A", "price": "1", "options": [)" + std::string(c.option) + "]}]}");
    EXPECT_EQ(result.status, 2) << c.option;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "") << c.option;
  }
}

}  // namespace
}  // namespace vendix::cli
