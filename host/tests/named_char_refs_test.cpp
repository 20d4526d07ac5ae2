/*
 * Tests DecodeNamedCharRefs on shop text. Named references with ";" become their bytes, and some
 * names are also decoded without ";". Names it does not decode without ";", names followed
 * directly by letters, "&amp;" sequences, numeric references, "&lt;" and a lone "&" are all left
 * as written.
 */
#include "host/named_char_refs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vendix {
namespace {

TEST(DecodeNamedCharRefs, DecodesTheNamesShopTextsUseAndLeavesTheRest) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Caf&eacute;&nbsp;&Uuml;ber", "Caf\xC3\xA9\xC2\xA0\xC3\x9C" "ber"},
      {"&copy 2024 &yuml;", "\xC2\xA9 2024 \xC3\xBF"},  // Latin-1 names read without ";" too
      {"&hellip;&euro;&trade;", "\xE2\x80\xA6\xE2\x82\xAC\xE2\x84\xA2"},
      {"&euro 5 &nbspx &amp;eacute; &#233; &lt; & ;", "&euro 5 &nbspx &amp;eacute; &#233; &lt; & ;"},
  };
  // The last case must come back byte for byte.
  for (const auto& [text, decoded] : cases) EXPECT_EQ(DecodeNamedCharRefs(text), decoded) << text;
}

}  // namespace
}  // namespace vendix
