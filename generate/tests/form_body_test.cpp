/*
 * Checks that a urlencoded body splits on & and on the first =, with + read as a space and %XX as
 * a raw byte; a malformed escape stays as typed, a bare name gets an empty value, and a trailing &
 * adds an empty pair.
 */
#include <gtest/gtest.h>

#include "generate/form_body.h"

namespace vendix {
namespace {

TEST(FormBody, BytesToPairs) {
  struct Case {
    const char* body;
    PostedFields fields;
  } cases[] = {
      {"", {}},
      {"Item=Mug&Qty=2", {{"Item", "Mug"}, {"Qty", "2"}}},
      {"Item=Greeting+Card&p5=Happy%0D%0ABirthday", {{"Item", "Greeting Card"}, {"p5", "Happy\r\nBirthday"}}},
      {"t1=d-Size%3BS%3Aprice%3D%2B2", {{"t1", "d-Size;S:price=+2"}}},
      {"p1=Cr%C3%A8me&p2=%E9", {{"p1", "Cr\xC3\xA8me"}, {"p2", "\xE9"}}},  // bytes, whatever the encoding
      {"a=b=c&flag&=v", {{"a", "b=c"}, {"flag", ""}, {"", "v"}}},
      {"p1=100%&p2=%4g%2", {{"p1", "100%"}, {"p2", "%4g%2"}}},  // a malformed escape stays
      {"p1=x&", {{"p1", "x"}, {"", ""}}},
      {"p%31=a%2bb", {{"p1", "a+b"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFormBody(c.body), c.fields) << c.body;
}

// PercentDecode on its own leaves + as it is, unlike the body parser.
TEST(FormBody, PercentDecodeKeepsPlus) {
  EXPECT_EQ(PercentDecode("/cgi-bin/vendix.exe/shop%26co-AddItem?a+b"), "/cgi-bin/vendix.exe/shop&co-AddItem?a+b");
}

}  // namespace
}  // namespace vendix
