#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "cli_test_support.h"

namespace vendix::cli {
namespace {

namespace fs = std::filesystem;
using testing::CliFixture;
using testing::CliResult;

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class PublishCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_STATE_HOME", (cli_.dir() / "state").c_str(), 1);
    WriteFile(site() / "index.html", "<html><body><img src=\"img/logo.png\"><a href=\"shop/a.html\">shop</a></body></html>");
    WriteFile(site() / "img" / "logo.png", "logo");
    WriteFile(site() / "shop" / "a.html", "<html><body><img src=\"../img/a.png\"></body></html>");
    WriteFile(site() / "img" / "a.png", "picture");
    fs::create_directories(remote());
  }
  void TearDown() override { ::unsetenv("XDG_STATE_HOME"); }

  fs::path site() const { return cli_.dir() / "site"; }
  fs::path remote() const { return cli_.dir() / "remote"; }
  std::string to() const { return "file://" + remote().string(); }
  CliResult Publish(std::vector<std::string> extra = {}) const {
    std::vector<std::string> args{"publish", site().string(), "--to", to()};
    args.insert(args.end(), extra.begin(), extra.end());
    return cli_.Run(args);
  }
  std::string Product(const std::string& clientCode) const {
    const CliResult generated = cli_.Run({"generate", "-", "--client-code", clientCode},
                                         R"({"products": [{"name": "Mug", "price": "8.75", "partNo": "MUG1"}]})");
    EXPECT_EQ(generated.status, 0) << generated.err;
    return "<html><body>" + generated.out + "</body></html>";
  }

  CliFixture cli_;
};

TEST_F(PublishCommandTest, TheDryRunListsExactlyWhatTheRunThenSends) {
  const CliResult dry = Publish({"--dry-run"});
  ASSERT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(dry.out, "img/a.png\nimg/logo.png\nindex.html\nshop/a.html\n");
  EXPECT_TRUE(fs::is_empty(remote()));
  const CliResult run = Publish();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, dry.out);
  EXPECT_TRUE(fs::exists(remote() / "shop" / "a.html"));
  EXPECT_EQ(Publish({"--dry-run"}).out, "");

  fs::remove(site() / "shop" / "a.html");
  WriteFile(site() / "index.html", "<html><body>closed</body></html>");
  const CliResult dryDelete = Publish({"--dry-run", "--delete"});
  EXPECT_EQ(dryDelete.out, "index.html\ndelete img/a.png\ndelete img/logo.png\ndelete shop/a.html\n");
  EXPECT_EQ(Publish({"--delete", "--max-deletes", "2"}).status, 1);  // three to delete
  const CliResult deleted = Publish({"--delete"});
  EXPECT_EQ(deleted.status, 0) << deleted.err;
  EXPECT_EQ(deleted.out, dryDelete.out);
  EXPECT_FALSE(fs::exists(remote() / "shop" / "a.html"));
}

TEST_F(PublishCommandTest, TheSiteCheckStopsThePublishUnlessForced) {
  WriteFile(site() / "one.html", Product("shop"));
  WriteFile(site() / "two.html", Product("shop"));
  WriteFile(site() / ".draft.html", Product("other"));  // never sent, so it stops nothing
  EXPECT_EQ(Publish({"--dry-run"}).status, 0);
  WriteFile(site() / "odd.html", Product("other"));
  const CliResult stopped = Publish();
  EXPECT_EQ(stopped.status, 1);
  EXPECT_NE(stopped.err.find("odd.html:"), std::string::npos) << stopped.err;
  EXPECT_NE(stopped.err.find("--force"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(remote()));
  const CliResult forced = Publish({"--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_TRUE(fs::exists(remote() / "odd.html"));
}

TEST_F(PublishCommandTest, BadInputExitsWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"publish", "--to", "file:///tmp"},                                   // no SITE
      {"publish", "missing-site", "--to", "file:///tmp"},                   // not a folder
      {"publish", "SITE"},                                                  // no --to
      {"publish", "SITE", "--to", "http://example.com/"},                   // not a protocol to publish with
      {"publish", "SITE", "--to", "sftp://me:secret@example.com/www"},      // a password in the address
      {"publish", "SITE", "--to", "sftp://me@example.com/", "--max-deletes", "many"},
      {"publish", "SITE", "--to", "sftp://me@example.com/", "--password-file", "missing"},
      {"publish", "SITE", "--to", "sftp://me@example.com/", "--bogus"},
  };
  for (std::vector<std::string> args : cases) {
    for (std::string& arg : args)
      if (arg == "SITE") arg = site().string();
    const CliResult result = cli_.Run(args);
    EXPECT_EQ(result.status, 2) << args.back() << ": " << result.err;
    EXPECT_NE(result.err.find("vendix-form publish: "), std::string::npos);
  }
  // A server that cannot be reached fails the run (a key is given, so nothing is asked at a
  // terminal); its plan can still be listed.
  const std::string key = (site() / "index.html").string();
  EXPECT_EQ(cli_.Run({"publish", site().string(), "--to", "sftp://me@127.0.0.1:9/www", "--identity", key}).status, 1);
  EXPECT_EQ(cli_.Run({"publish", site().string(), "--to", "sftp://me@127.0.0.1:9/www", "--dry-run"}).status, 0);
}

}  // namespace
}  // namespace vendix::cli
