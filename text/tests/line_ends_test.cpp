#include "text/line_ends.h"

#include <gtest/gtest.h>

namespace vendix {
namespace {

TEST(LineEnds, MostUsedLineEndCountsEveryKind) {
  struct Case {
    std::string text;
    std::optional<LineEnd> expected;
  };
  const Case cases[] = {
      {"", std::nullopt},
      {"<p>one line</p>", std::nullopt},
      {"a\nb\nc", LineEnd::Lf},
      {"a\r\nb\r\n", LineEnd::CrLf},
      {"a\rb\r", LineEnd::Cr},
      {"a\r\nb\nc\n", LineEnd::Lf},      // CR LF does not count as a CR or an LF of its own
      {"a\r\nb\r\nc\n", LineEnd::CrLf},
      {"a\r\nb\n", LineEnd::CrLf},       // a tie goes to CR LF
      {"a\nb\r", LineEnd::Lf},
  };
  for (const Case& c : cases) EXPECT_EQ(MostUsedLineEnd(c.text), c.expected) << testing::PrintToString(c.text);
}

TEST(LineEnds, WithLineEndsRewritesEveryBreakAndNothingElse) {
  const std::string mixed = "\r\n<a>\r\n<b>\n\n<c>\r<d>\r\n";
  EXPECT_EQ(WithLineEnds(mixed, LineEnd::Lf), "\n<a>\n<b>\n\n<c>\n<d>\n");
  EXPECT_EQ(WithLineEnds(mixed, LineEnd::CrLf), "\r\n<a>\r\n<b>\r\n\r\n<c>\r\n<d>\r\n");
  EXPECT_EQ(WithLineEnds(mixed, LineEnd::Cr), "\r<a>\r<b>\r\r<c>\r<d>\r");
  EXPECT_EQ(WithLineEnds("caf\xC3\xA9 \t", LineEnd::CrLf), "caf\xC3\xA9 \t");
}

}  // namespace
}  // namespace vendix
