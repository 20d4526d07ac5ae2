/*
 * Checks page-encoding detection against cases built from the same é written both ways, plus the
 * label map and names. It also checks that every Windows-1252 byte round-trips and that invalid
 * UTF-8 is replaced byte by byte. Finally it checks that encoding keeps what the target holds and
 * writes a character reference for the rest.
 */
#include "text/page_encoding.h"

#include <gtest/gtest.h>

namespace vendix {
namespace {

TEST(PageEncoding, DetectsAsBrowsersDo) {
  struct Case {
    std::string bytes;
    PageEncoding encoding;
    std::string label;
    // Defaults to 0 so only the UTF-8 byte order mark case sets it.
    std::size_t bomSize = 0;
  };
  // é as the single byte E9; the next string has it as C3 A9. Cases pair a declaration with the
  // other form to show that the declaration, not the bytes, decides.
  const std::string latin = "<p>Caf\xe9</p>";
  const std::string utf8 = "<p>Caf\xc3\xa9</p>";
  // A std::string built from a literal stops at its first NUL, so the UTF-16 cases keep only the
  // mark and '<', which is enough since the mark is checked first.
  const Case cases[] = {
      {"\xEF\xBB\xBF<meta charset=windows-1252>" + latin, PageEncoding::Utf8, "UTF-8", 3},  // the BOM wins
      {"\xFF\xFE<\0h\0", PageEncoding::Unsupported, "UTF-16LE"},
      {"\xFE\xFF\0<\0h", PageEncoding::Unsupported, "UTF-16BE"},
      {"<meta charset=\"UTF-8\">" + latin, PageEncoding::Utf8, "UTF-8"},
      {"<META CHARSET=utf8>", PageEncoding::Utf8, "utf8"},
      {"<meta charset='windows-1252'>" + utf8, PageEncoding::Windows1252, "windows-1252"},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">", PageEncoding::Windows1252,
       "iso-8859-1"},
      {"<meta content='text/html;charset=\"Latin1\"' http-equiv=content-type>", PageEncoding::Windows1252, "Latin1"},
      {"<head><title>x</title><meta charset= us-ascii >", PageEncoding::Windows1252, "us-ascii"},
      {"<meta charset=Shift_JIS>", PageEncoding::Unsupported, "Shift_JIS"},
      {"<meta http-equiv=Content-Type content=\"text/html; charset=KOI8-R\">", PageEncoding::Unsupported, "KOI8-R"},
      {"<meta charset=utf-16>" + utf8, PageEncoding::Utf8, "utf-16"},  // read far enough, so not UTF-16
      // Not declarations: a content without http-equiv, a comment, a meta too far in, another tag's value.
      {"<meta content=\"text/html; charset=koi8-r\">" + latin, PageEncoding::Windows1252, ""},
      {"<!-- <meta charset=koi8-r> -->" + utf8, PageEncoding::Utf8, ""},
      {std::string(1100, ' ') + "<meta charset=koi8-r>" + latin, PageEncoding::Windows1252, ""},
      {"<p title='<meta charset=koi8-r>'>" + latin, PageEncoding::Windows1252, ""},
      {"<metadata charset=koi8-r>", PageEncoding::Unknown, ""},
      {utf8, PageEncoding::Utf8, ""},
      {latin, PageEncoding::Windows1252, ""},
      {"<p>\xe2\x82</p>", PageEncoding::Windows1252, ""},  // a cut sequence is not UTF-8
      {"<p>plain</p>", PageEncoding::Unknown, ""},
      {"", PageEncoding::Unknown, ""},
  };
  for (const Case& c : cases) {
    const DetectedEncoding detected = DetectPageEncoding(c.bytes);
    EXPECT_EQ(detected.encoding, c.encoding) << c.bytes;
    EXPECT_EQ(detected.label, c.label) << c.bytes;
    EXPECT_EQ(detected.bomSize, c.bomSize) << c.bytes;
  }
}

TEST(PageEncoding, LabelsAndNames) {
  EXPECT_EQ(EncodingForLabel(" CP1252 "), PageEncoding::Windows1252);
  EXPECT_EQ(EncodingForLabel("ASCII"), PageEncoding::Windows1252);
  EXPECT_EQ(EncodingForLabel("UTF-8"), PageEncoding::Utf8);
  EXPECT_EQ(EncodingForLabel("iso-8859-2"), PageEncoding::Unsupported);
  // A DetectedEncoding braced from encoding, bomSize and label.
  EXPECT_EQ(PageEncodingName({PageEncoding::Unsupported, 0, "Shift_JIS"}), "Shift_JIS");
  EXPECT_EQ(PageEncodingName({PageEncoding::Windows1252, 0, "latin1"}), "Windows-1252");
}

// Passes only if the five bytes Windows-1252 leaves unassigned also decode, to U+0080 + byte, and
// encode back.
TEST(PageEncoding, EveryWindows1252ByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string decoded = DecodePageText(all, PageEncoding::Windows1252);
  EXPECT_TRUE(IsValidUtf8(decoded));
  EXPECT_EQ(decoded.find("\xEF\xBF\xBD"), std::string::npos);
  EXPECT_EQ(EncodePageText(decoded, PageEncoding::Windows1252), all);
}

TEST(PageEncoding, DecodesTheRealTable) {
  // 81, 8D, 8F, 90 and 9D decode to C2 followed by the same byte.
  EXPECT_EQ(DecodePageText("\x80 \x93hi\x94 \xe9 \x81\x8d\x8f\x90\x9d", PageEncoding::Windows1252),
            "\xE2\x82\xAC \xE2\x80\x9Chi\xE2\x80\x9D \xC3\xA9 \xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
  EXPECT_EQ(DecodePageText("Caf\xc3\xa9 \xff!", PageEncoding::Utf8), "Caf\xc3\xa9 \xEF\xBF\xBD!");
  // Unknown decodes as Windows-1252, so E9 becomes é.
  EXPECT_EQ(DecodePageText("Caf\xe9", PageEncoding::Unknown), "Caf\xc3\xa9");
}

TEST(PageEncoding, DecodesInvalidUtf8ByteForByteAndKeepsTheValidStretches) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"\xff", r},
      {"\xff\xfe", r + r},
      {"abcdefghij\x80", "abcdefghij" + r},                              // past the eight-byte steps
      {"\xe2\x82 x", r + r + " x"},                                        // a sequence cut short
      {"\xc3\xa9\xed\xa0\x80\xf0\x9f\x98\x80", "\xc3\xa9" + r + r + r + "\xf0\x9f\x98\x80"},  // a surrogate
      {"\xc0\xaf<p>\xf4\x90\x80\x80", r + r + "<p>" + r + r + r + r},            // overlong, past U+10FFFF
      {"\xe6\x97\xa5\xf0\x9f\x98", "\xe6\x97\xa5" + r + r + r},                 // cut short at the end
  };
  // Each invalid byte gives its own U+FFFD, while valid stretches around it, even four-byte ones,
  // stay whole.
  for (const auto& c : cases) EXPECT_EQ(DecodePageText(c.bytes, PageEncoding::Utf8), c.text) << testing::PrintToString(c.bytes);
}

TEST(PageEncoding, EncodesWhatTheEncodingHoldsAndReferencesTheRest) {
  const std::string text = "Caf\xc3\xa9 \xe2\x82\xac" "5 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80";  // Café €5 日本 😀
  EXPECT_EQ(EncodePageText(text, PageEncoding::Utf8), text);
  // Windows-1252 holds é and € but not 日, 本 or the emoji, which become decimal references.
  EXPECT_EQ(EncodePageText(text, PageEncoding::Windows1252), "Caf\xe9 \x80" "5 &#26085;&#26412; &#128512;");
  EXPECT_EQ(EncodePageText(text, PageEncoding::Unknown), "Caf&#233; &#8364;5 &#26085;&#26412; &#128512;");
  EXPECT_EQ(EncodePageText(text, PageEncoding::Unsupported), "Caf&#233; &#8364;5 &#26085;&#26412; &#128512;");
  // An invalid byte is read as U+FFFD, which Windows-1252 cannot hold, so it is referenced.
  EXPECT_EQ(EncodePageText("a\xffz", PageEncoding::Windows1252), "a&#65533;z");
  EXPECT_EQ(EncodePageText("a\xffz", PageEncoding::Utf8), "a\xEF\xBF\xBDz");
}

TEST(PageEncoding, Utf8Validity) {
  // F4 8F BF BF is U+10FFFF, the highest valid code point.
  EXPECT_TRUE(IsValidUtf8("plain \xc3\xa9 \xf4\x8f\xbf\xbf"));
  EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));          // overlong
  EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));      // surrogate
  EXPECT_FALSE(IsValidUtf8("\xf4\x90\x80\x80"));  // past U+10FFFF
  EXPECT_FALSE(IsValidUtf8("\xe2\x82"));          // cut short
}

}  // namespace
}  // namespace vendix
