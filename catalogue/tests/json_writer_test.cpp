/*
 * Tests JsonWriter's string escaping and its layout. Escaping is checked in the default mode,
 * which keeps invalid UTF-8 byte for byte, and with BadUtf8::Replace. Layout is checked with an
 * indent of 2 and compact.
 */
#include "catalogue/json_writer.h"

#include <gtest/gtest.h>

namespace vendix::catalogue {
namespace {

TEST(JsonWriter, EscapesStrings) {
  struct Case {
    std::string text;
    std::string kept;      // as written by default
    // In Replace mode, "\xf0\x9f\xc3\xa9" gives one U+FFFD for f0 9f, which fitted as a start, and
    // then é is kept because c3 begins a new character.
    std::string replaced;  // with BadUtf8::Replace
  } cases[] = {
      {"a\"b\\c/d", R"("a\"b\\c/d")", R"("a\"b\\c/d")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")", R"("\b\f\n\r\t")"},
      {std::string("\x00\x01\x1f\x7f", 4), R"("\u0000\u0001\u001f)" "\x7f\"", R"("\u0000\u0001\u001f)" "\x7f\""},
      {"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"",
       "\"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
      // One U+FFFD for each lead byte with the continuation bytes that fitted it, one for each stray byte.
      {"a\xe2\x82z", "\"a\xe2\x82z\"", "\"a\xef\xbf\xbdz\""},
      {"\xff\x80\xc0\xaf", "\"\xff\x80\xc0\xaf\"", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
      {"\xe0\x80\x80", "\"\xe0\x80\x80\"", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},  // overlong
      {"\xed\xa0\x80", "\"\xed\xa0\x80\"", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},  // surrogate
      {"\xf4\x90\x80\x80", "\"\xf4\x90\x80\x80\"", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
      {"x\xf0\x9f\x98", "\"x\xf0\x9f\x98\"", "\"x\xef\xbf\xbd\""},  // cut at the end
      {"\xf0\x9f\xc3\xa9", "\"\xf0\x9f\xc3\xa9\"", "\"\xef\xbf\xbd\xc3\xa9\""},
  };
  for (const Case& c : cases) {
    // A default-constructed writer is compact and leaves bad bytes as they are.
    EXPECT_EQ(JsonWriter().String(c.text).text(), c.kept) << c.text;
    // The first argument is the indent, which the layout test shows as two spaces per level.
    EXPECT_EQ(JsonWriter(2, JsonWriter::BadUtf8::Replace).String(c.text).text(), c.replaced) << c.text;
  }
}

TEST(JsonWriter, LaysOutIndentedAndCompact) {
  const auto write = [](JsonWriter json) {
    // The number is the largest 64-bit unsigned value, so it must come out in full, not rounded.
    json.BeginObject().Key("a").Number(18446744073709551615u).Key("b").BeginArray().EndArray();
    json.Key("c").BeginObject().EndObject().Key("d").BeginArray().Bool(true).BeginObject().Key("e").String("");
    json.EndObject().EndArray().EndObject();
    return json.Take();
  };
  // Empty arrays and objects stay on one line as [] and {} even when indented; the last line has
  // no trailing newline.
  EXPECT_EQ(write(JsonWriter(2)),
            "{\n"
            "  \"a\": 18446744073709551615,\n"
            "  \"b\": [],\n"
            "  \"c\": {},\n"
            "  \"d\": [\n"
            "    true,\n"
            "    {\n"
            "      \"e\": \"\"\n"
            "    }\n"
            "  ]\n"
            "}");
  // The compact form puts no spaces after colons or commas.
  EXPECT_EQ(write(JsonWriter()), R"({"a":18446744073709551615,"b":[],"c":{},"d":[true,{"e":""}]})");
}

}  // namespace
}  // namespace vendix::catalogue
