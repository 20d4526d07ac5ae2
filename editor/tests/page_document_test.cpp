/*
 * Tests PageDocument, which turns a page's bytes into the text shown for editing and turns edited
 * text back into the bytes a save writes. FromBytes returns an Opened that holds either a page or
 * an error message. text() is the decoded text with every line end shown as a newline. BytesFor
 * writes the changed part in the page's encoding, and new lines in its most-used line end, while
 * copying every other byte exactly as it was read.
 */
#include "editor/page_document.h"

#include <gtest/gtest.h>

namespace vendix::editor {
namespace {

// Opens `bytes`, replaces the first `from` in the shown text with `to` and returns what a save writes.
std::string SaveAfterReplacing(const std::string& bytes, const QString& from, const QString& to) {
  PageDocument::Opened opened = PageDocument::FromBytes(bytes);
  // A refused page fails the expectation, printing the error, and yields an empty string.
  EXPECT_TRUE(opened.page) << opened.error.toStdString();
  if (!opened.page) return {};
  QString text = opened.page->text();
  const qsizetype at = text.indexOf(from);
  EXPECT_GE(at, 0) << from.toStdString();
  text.replace(at, from.size(), to);
  return opened.page->BytesFor(text);
}

// The page's bytes, the text to find in the shown text, its replacement, and the bytes the save
// must write.
struct SpliceCase {
  const char* name;
  std::string bytes;
  QString from;
  QString to;
  std::string expected;
};

class PageDocumentSplice : public ::testing::TestWithParam<SpliceCase> {};

TEST_P(PageDocumentSplice, WritesOnlyTheEditInThePagesEncodingAndLineEnds) {
  const SpliceCase& c = GetParam();
  EXPECT_EQ(SaveAfterReplacing(c.bytes, c.from, c.to), c.expected);
}

// Declares iso-8859-1 and uses CR LF. The decoding test below expects it to be read as
// windows-1252 with a CR LF line end.
const std::string kLatin1Page = "<html><head><meta charset=\"iso-8859-1\"></head>\r\n<body>Caf\xE9\r\n<p>12.95</p>\r\n</body>";

// The cases cover new lines taking the page's line end (CR LF, bare CR, the most used one, or CR
// LF when the page has no break), a windows-1252 page writing edits as single bytes and characters
// it lacks as numeric references, a page without a charset getting references, a kept byte-order
// mark, bad UTF-8 bytes around the edit written back as they were, and the text box's line-break
// characters written back as the page's own bytes.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageDocumentSplice,
    ::testing::Values(
        SpliceCase{"Utf8CrLf", "<body>\r\nCaf\xC3\xA9 <b>12.95</b>\r\n</body>\r\n", "12.95", "13.50",
                   "<body>\r\nCaf\xC3\xA9 <b>13.50</b>\r\n</body>\r\n"},
        SpliceCase{"NewLinesTakeThePagesLineEnd", "<p>a</p>\r\n<p>b</p>\r\n", "<p>b</p>", "<p>b</p>\n<p>c</p>",
                   "<p>a</p>\r\n<p>b</p>\r\n<p>c</p>\r\n"},
        SpliceCase{"BareCrPage", "<p>a</p>\r<p>b</p>\r", "b", "x\ny", "<p>a</p>\r<p>x\ry</p>\r"},
        SpliceCase{"Windows1252KeepsItsBytes", kLatin1Page, "12.95", "13.50",
                   "<html><head><meta charset=\"iso-8859-1\"></head>\r\n<body>Caf\xE9\r\n<p>13.50</p>\r\n</body>"},
        SpliceCase{"Windows1252EncodesTheEdit", kLatin1Page, "12.95", QString::fromUtf8("\xE2\x82\xAC" "5 \xC3\xA9 \xE6\x97\xA5"),
                   "<html><head><meta charset=\"iso-8859-1\"></head>\r\n<body>Caf\xE9\r\n<p>\x80" "5 \xE9 &#26085;</p>\r\n</body>"},
        SpliceCase{"AsciiPageGetsReferences", "<body>\n<p>x</p>\n</body>", "x", QString::fromUtf8("\xC3\xA9"),
                   "<body>\n<p>&#233;</p>\n</body>"},
        SpliceCase{"BomKept", "\xEF\xBB\xBF<p>a</p>\n", "a", "b", "\xEF\xBB\xBF<p>b</p>\n"},
        SpliceCase{"BadUtf8BytesOutsideTheEditStay", "<meta charset=utf-8><p>\xFF\xFE</p><p>1</p>", "1", "2",
                   "<meta charset=utf-8><p>\xFF\xFE</p><p>2</p>"},
        SpliceCase{"CharacterOutsideTheBasicPlane", "<p>\xF0\x9F\x98\x80 1</p>\n", "1", "2", "<p>\xF0\x9F\x98\x80 2</p>\n"},
        SpliceCase{"MixedLineEndsOutsideTheEditStay", "a\r\nb\nc\rd", "c", "C", "a\r\nb\nC\rd"},
        // The page's line end is the one most of its lines use, not the first.
        SpliceCase{"NewLinesTakeTheMostUsedLineEnd", "<p>a</p>\n<p>b</p>\r\n<p>c</p>\r\n", "<p>c</p>", "<p>c</p>\n<p>d</p>",
                   "<p>a</p>\n<p>b</p>\r\n<p>c</p>\r\n<p>d</p>\r\n"},
        SpliceCase{"NoLineBreakMeansCrLf", "<p>a</p>", "a", "a\nb", "<p>a\r\nb</p>"},
        // Held in the text box as characters, not line breaks, and written back as they were.
        SpliceCase{"ParagraphSeparatorInsideTheEdit", "<p>a\xE2\x80\xA9" "b\xEF\xB7\x90</p>\r\n", QString::fromUtf16(u"a\uFDD2b\uFDD3"),
                   QString::fromUtf16(u"A\uFDD2B\uFDD3"), "<p>A\xE2\x80\xA9" "B\xEF\xB7\x90</p>\r\n"},
        SpliceCase{"EditBetweenBadUtf8Bytes", "<meta charset=utf-8>\xE2\x82 x\xF0\x9F\x98\x80\xED\xA0\x80y\xFF", "y", "z",
                   "<meta charset=utf-8>\xE2\x82 x\xF0\x9F\x98\x80\xED\xA0\x80z\xFF"}),
    [](const ::testing::TestParamInfo<SpliceCase>& info) { return std::string(info.param.name); });

TEST(PageDocument, UnchangedTextGivesTheSameBytes) {
  // Three pages: windows-1252, mixed line ends with a trailing bad byte, and UTF-8 led by a
  // byte-order mark. Each must give back the same bytes when the text is unedited.
  for (const std::string& bytes : {kLatin1Page, std::string("a\r\nb\nc\rd\xFF"), std::string("\xEF\xBB\xBF<p>\xC3\xA9</p>")}) {
    PageDocument::Opened opened = PageDocument::FromBytes(bytes);
    ASSERT_TRUE(opened.page);
    EXPECT_EQ(opened.page->BytesFor(opened.page->text()), bytes);
  }
}

TEST(PageDocument, ShowsDecodedTextWithNewlines) {
  PageDocument::Opened opened = PageDocument::FromBytes(kLatin1Page);
  ASSERT_TRUE(opened.page);
  EXPECT_EQ(opened.page->text(),
            QString::fromUtf8("<html><head><meta charset=\"iso-8859-1\"></head>\n<body>Caf\xC3\xA9\n<p>12.95</p>\n</body>"));
  EXPECT_EQ(opened.page->lineEnd(), LineEnd::CrLf);
  EXPECT_EQ(opened.page->encoding().encoding, PageEncoding::Windows1252);
}

TEST(PageDocument, ShowsEachBadUtf8ByteAsAReplacementCharacterAndSavesItBack) {
  // Each bad byte shows as one replacement character: two for the cut-off sequence after the valid
  // pair, three for the three-byte sequence after the four-byte character, and one for the last
  // byte. Yet BytesFor writes back the original bytes, not replacement characters.
  const std::string bytes = "<meta charset=utf-8>\r\n\xC3\xA9\xE2\x82 x\xF0\x9F\x98\x80\xED\xA0\x80\r\n\xFF";
  PageDocument::Opened opened = PageDocument::FromBytes(bytes);
  ASSERT_TRUE(opened.page);
  const QString r(QChar::ReplacementCharacter);
  EXPECT_EQ(opened.page->text(), QString::fromUtf8("<meta charset=utf-8>\n\xC3\xA9") + r + r + QString::fromUtf8(" x\xF0\x9F\x98\x80") +
                                     r + r + r + "\n" + r);
  EXPECT_EQ(opened.page->BytesFor(opened.page->text()), bytes);
}

TEST(PageDocument, RefusesAnEncodingItCannotWrite) {
  // The declared name is mixed case here, and the error must quote it as written.
  PageDocument::Opened opened = PageDocument::FromBytes("<meta charset=\"Shift_JIS\"><p>x</p>");
  EXPECT_FALSE(opened.page);
  EXPECT_TRUE(opened.error.contains(QStringLiteral("Shift_JIS"))) << opened.error.toStdString();
}

TEST(PageDocument, NewPageIsUtf8WithAnEmptyBody) {
  // A new page is UTF-8, with a blank line between its body tags.
  const PageDocument page = PageDocument::NewPage();
  EXPECT_EQ(page.encoding().encoding, PageEncoding::Utf8);
  EXPECT_TRUE(page.text().contains(QStringLiteral("<body>\n\n</body>")));
}

}  // namespace
}  // namespace vendix::editor
