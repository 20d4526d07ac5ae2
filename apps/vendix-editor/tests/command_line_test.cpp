/*
 * Checks the action ParseCommandLine picks and the page it keeps, for short argument lists.
 */
#include "apps/vendix-editor/command_line.h"

#include <gtest/gtest.h>

namespace vendix::editor {
namespace {

TEST(CommandLine, ReadsOnePageAndTheOptions) {
  using Action = CommandLine::Action;
  EXPECT_EQ(ParseCommandLine({}).action, Action::Run);
  EXPECT_EQ(ParseCommandLine({"page.html"}).page, "page.html");
  EXPECT_EQ(ParseCommandLine({"--help"}).action, Action::Help);
  // A version option placed after a page still wins.
  EXPECT_EQ(ParseCommandLine({"a.html", "-v"}).action, Action::Version);
  EXPECT_EQ(ParseCommandLine({"--bogus"}).action, Action::Error);
  EXPECT_EQ(ParseCommandLine({"a.html", "b.html"}).action, Action::Error);
  // After "--", a name that starts with a dash is taken as the page.
  EXPECT_EQ(ParseCommandLine({"--", "-odd.html"}).page, "-odd.html");
}

}  // namespace
}  // namespace vendix::editor
