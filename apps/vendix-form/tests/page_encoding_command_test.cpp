#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli_test_support.h"
#include "generate/text_helpers.h"
#include "text/page_encoding.h"

namespace vendix::cli {
namespace {

using testing::CliFixture;
using testing::ParsedJson;

// "Café “Noir”" in UTF-8, as a session holds it.
const std::string kName = "Caf\xc3\xa9 \xe2\x80\x9cNoir\xe2\x80\x9d";
// "Café €5 日本" in UTF-8, and as each page encoding holds it.
const std::string kNewText = "Caf\xc3\xa9 \xe2\x82\xac" "5 \xe6\x97\xa5\xe6\x9c\xac";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

TEST(PageEncodingCommands, ReadEditInsertKeepsEveryPageEncoding) {
  CliFixture cli;
  const auto generated = cli.Run({"generate", "--client-code", "test"},
                                 R"({"products": [{"name": ")" + kName + R"(", "price": "12.95"}]})");
  ASSERT_EQ(generated.status, 0) << generated.err;
  const std::string form = generated.out;  // UTF-8

  struct Case {
    const char* what;
    std::string head;  // up to the body, declaring the encoding or not
    PageEncoding encoding;
    std::string newText;  // kNewText as the page holds it
  };
  const std::string latinText = "Caf\xe9 \x80" "5 &#26085;&#26412;";
  const Case cases[] = {
      {"UTF-8", "<html><body>\r\n", PageEncoding::Utf8, kNewText},
      {"UTF-8 with BOM", "\xef\xbb\xbf<html><body>\r\n", PageEncoding::Utf8, kNewText},
      {"UTF-8 meta", "<html><head><meta charset=\"utf-8\"></head><body>\r\n", PageEncoding::Utf8, kNewText},
      {"windows-1252 meta", "<html><head><meta charset=windows-1252></head><body>\r\n", PageEncoding::Windows1252,
       latinText},
      {"iso-8859-1 http-equiv",
       "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\"></head><body>\r\n",
       PageEncoding::Windows1252, latinText},
      {"latin1 meta", "<html><head><META CHARSET='latin1'></head><body>\r\n", PageEncoding::Windows1252, latinText},
      {"undeclared Latin-1", "<html><body>\r\n", PageEncoding::Windows1252, latinText},
      {"pure ASCII", "<html><body>\r\n", PageEncoding::Unknown, "Caf&#233; &#8364;5 &#26085;&#26412;"},
  };
  for (const Case& c : cases) {
    const std::string before = c.head + "<p>Menu</p>\r\n";
    const std::string page = before + EncodePageText(form, c.encoding) + "\r\n</body></html>\r\n";
    const auto path = cli.Write("page.html", page);
    const std::string at = std::to_string(page.find("Qty:"));

    const auto read = cli.Run({"read", path.string(), "--at", at});
    ASSERT_EQ(read.status, 0) << c.what << "\n" << read.err;
    EXPECT_EQ(read.err, "") << c.what;
    EXPECT_EQ(std::string_view(ParsedJson(read.out).root["products"].at(0)["name"]), kName) << c.what;

    // Read, change the price, insert: only the price bytes change.
    const std::string session = ReplaceAll(read.out, "\"price\": \"12.95\"", "\"price\": \"13.50\"");
    ASSERT_NE(session, read.out) << c.what;
    const auto sessionFile = cli.Write("session.json", session);
    const auto inserted = cli.Run({"insert", path.string(), "--at", at, "--session", sessionFile.string()});
    ASSERT_EQ(inserted.status, 0) << c.what << "\n" << inserted.err;
    EXPECT_EQ(inserted.out, ReplaceAll(page, "12.95", "13.50")) << c.what;

    // New HTML goes in in the page's encoding, references for what it cannot hold.
    const auto html = cli.Write("new.html", "<p>" + kNewText + "</p>");
    const std::size_t menu = page.find("<p>Menu");
    const auto added = cli.Run({"insert", path.string(), "--at", std::to_string(menu), "--html", html.string()});
    ASSERT_EQ(added.status, 0) << c.what << "\n" << added.err;
    EXPECT_EQ(added.out, page.substr(0, menu) + "<p>" + c.newText + "</p>" + page.substr(menu)) << c.what;
  }
}

TEST(PageEncodingCommands, BadBytesOfAUtf8PageReadAsReplacementCharacters) {
  CliFixture cli;
  const std::string page = "<meta charset=utf-8><body>" + std::string(
      "<form method=post action=\"/cgi-bin/vendix.exe/c-AddItem\">\r\n"
      "<input type=hidden name=\"Item\" value=\"Caf\xe9\">\r\n</form></body>");
  const auto path = cli.Write("page.html", page);
  const auto result = cli.Run({"read", path.string(), "--at", std::to_string(page.find("<input"))});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(std::string_view(ParsedJson(result.out).root["products"].at(0)["name"]), "Caf\xef\xbf\xbd");
  EXPECT_NE(result.err.find("written as U+FFFD"), std::string::npos) << result.err;
}

TEST(PageEncodingCommands, OtherEncodingsAndOtherFilesAreRefusedUntouched) {
  CliFixture cli;
  const auto html = cli.Write("new.html", "<p>x</p>");
  const auto session = cli.Write("s.json", R"({"products": [{"name": "A", "price": "1"}]})");
  struct Case {
    std::string page;
    std::string error;
  };
  const Case cases[] = {
      {"<html><head><meta charset=Shift_JIS></head><body>\x82\xa0</body></html>", "is encoded in Shift_JIS"},
      {"<meta http-equiv=content-type content='text/html; charset=KOI8-R'><body>x</body>", "is encoded in KOI8-R"},
      {std::string("\xff\xfe<\0b\0o\0d\0y\0>\0", 14), "is encoded in UTF-16LE"},
  };
  for (const Case& c : cases) {
    const auto path = cli.Write("page.html", c.page);
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"read", path.string(), "--at", "2"},
             {"insert", path.string(), "--at", "2", "--html", html.string(), "--in-place"},
             {"insert", path.string(), "--at", "2", "--session", session.string(), "--in-place"}}) {
      const auto result = cli.Run(args);
      EXPECT_EQ(result.status, 2) << c.error;
      EXPECT_EQ(result.out, "");
      EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
      EXPECT_EQ(ReadFile(path), c.page);
    }
  }

  const auto page = cli.Write("page.html", "<body>x</body>");
  const auto koi = cli.Write("koi.html", "<meta charset=koi8-r><p>x</p>");
  const std::string folder = cli.dir().string();
  const std::vector<std::pair<std::vector<std::string>, std::string>> files = {
      {{"read", "/dev/zero", "--at", "0"}, "it is not an ordinary file"},
      {{"read", folder, "--at", "0"}, "it is a folder"},
      {{"insert", page.string(), "--at", "6", "--html", "/dev/zero"}, "it is not an ordinary file"},
      {{"insert", page.string(), "--at", "6", "--html", koi.string()}, "it is encoded in koi8-r"},
      {{"insert", page.string(), "--at", "6", "--session", "/dev/zero"}, "it is not an ordinary file"},
      {{"generate", folder}, "it is a folder"},
  };
  for (const auto& [args, error] : files) {
    const auto result = cli.Run(args);
    EXPECT_EQ(result.status, 2) << error;
    EXPECT_NE(result.err.find(error), std::string::npos) << result.err;
  }
}

TEST(PageEncodingCommands, TemplatesAreDecodedOrRefused) {
  CliFixture cli;
  cli.Write("latin.tpl", "<!form>Prix sp\xe9" "cial: <!item>\r\n</form>");
  cli.Write("koi.tpl", "<meta charset=koi8-r><!form><!item></form>");
  const std::string products = R"(, "products": [{"name": ")" + kName + R"(", "price": "1"}]})";
  auto result = cli.Run({"generate", "--client-code", "c"},
                        R"({"settings": {"useTemplate": true, "templateFile": ")" + (cli.dir() / "latin.tpl").string() +
                            "\"}" + products);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(IsValidUtf8(result.out));
  EXPECT_NE(result.out.find("Prix sp\xc3\xa9" "cial: " + kName), std::string::npos) << result.out;

  result = cli.Run({"generate", "--client-code", "c", "--template", (cli.dir() / "koi.tpl").string()},
                   "{\"settings\": {}" + products);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("is encoded in koi8-r"), std::string::npos) << result.err;
}

TEST(ClientCodeWarning, OnceWhenNoneIsSet) {
  CliFixture cli;
  const std::string session = R"({"products": [{"name": "A", "price": "1"}]})";
  const std::string warning =
      "vendix-form: warning: no client code is set, so the cart address holds none; set it with "
      "'vendix-form config ClientCode CODE' or give --client-code CODE\n";
  auto result = cli.Run({"generate"}, session);
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("vendix.exe/-AddItem"), std::string::npos);
  EXPECT_EQ(result.err, warning);
  result = cli.Run({"snippet", "view"});
  EXPECT_NE(result.out.find("vendix.exe/-ItemList"), std::string::npos);
  EXPECT_EQ(result.err, warning);

  EXPECT_EQ(cli.Run({"generate", "--client-code", "shop"}, session).err, "");
  EXPECT_EQ(cli.Run({"snippet", "view", "--client-code", "shop"}).err, "");
  ASSERT_EQ(cli.Run({"config", "ClientCode", "shop"}).status, 0);
  EXPECT_EQ(cli.Run({"generate"}, session).err, "");
  EXPECT_EQ(cli.Run({"snippet", "empty"}).err, "");
}

}  // namespace
}  // namespace vendix::cli
