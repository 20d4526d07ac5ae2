/*
 * Checks ArgParser end to end. Options are declared as value-taking or as flags before Parse runs.
 * A value can follow its option as the next argument or after `=`. A lone `-` and everything after
 * `--` are kept as positionals in order. A missing value, an unknown option, or a value given to a
 * flag makes Parse return false, with the text left in error().
 */
#include <gtest/gtest.h>

#include "apps/vendix-form/arg_parser.h"

namespace vendix::cli {
namespace {

TEST(ArgParser, ValuesFlagsAndPositionals) {
  ArgParser parser;
  parser.Value("--cgi-dir").Value("--target").Flag("--hide-qty");
  ASSERT_TRUE(parser.Parse({"-", "--cgi-dir", "/scripts/", "--target=main", "--hide-qty", "--", "--x"}));
  EXPECT_EQ(parser.Get("--cgi-dir"), "/scripts/");
  EXPECT_EQ(parser.Get("--target"), "main");
  EXPECT_TRUE(parser.Has("--hide-qty"));
  EXPECT_FALSE(parser.Has("--other"));
  EXPECT_EQ(parser.positionals(), (std::vector<std::string>{"-", "--x"}));
}

TEST(ArgParser, Errors) {
  ArgParser parser;
  parser.Value("--cgi-dir").Flag("--hide-qty");
  // Each refusal parses its own copy of the declared parser, so whatever one failed Parse leaves
  // behind cannot reach the next case.
  EXPECT_FALSE(ArgParser(parser).Parse({"--cgi-dir"}));
  ArgParser unknown = parser;
  EXPECT_FALSE(unknown.Parse({"--nope"}));
  EXPECT_EQ(unknown.error(), "unknown option --nope");
  EXPECT_FALSE(ArgParser(parser).Parse({"--hide-qty=1"}));
}

}  // namespace
}  // namespace vendix::cli
