/*
 * Tests ini::Document and its escaping. Parsing and then serializing must give back the exact
 * bytes, even for damaged or repeated lines. Hand-edited files are read with case-blind names and
 * trimmed blanks, and damaged lines are reported but never hide good ones. Set, Remove and Rename
 * touch only their own lines and follow the file's line ends. CheckWritable, EscapeKey and
 * EscapeValue let any accepted key and value survive a write and a read.
 */
#include "settings/ini_document.h"

#include <gtest/gtest.h>

#include <random>

namespace vendix::ini {
namespace {

// Collects the 1-based line of each problem in the order the parser reported them.
std::vector<std::size_t> ProblemLines(const Document& document) {
  std::vector<std::size_t> lines;
  for (const Problem& problem : document.problems()) lines.push_back(problem.line);
  return lines;
}

TEST(IniDocument, ParseThenSerializeGivesBackTheSameBytes) {
  const char* const files[] = {
      "",
      "\n\n",
      "[A]\nk=v\n",
      "[A]\nk=v",  // no line end at the end
      "; comment\n# other\n\n[A]\r\nk = v \r\n  [ B ]  \n\tx=\\x20y\\x20\n",
      "garbage line\n[A\nk\n=\n[A]\nnot a key\nk=\\q\n\xff\xfe=1\n",
      "[A]\nk=1\n[B]\nk=2\n[a]\nK=3\nj=4\n",  // repeated section and key
      "k=before any section\n[A]\n",
  };
  // The round trip must hold for damaged lines, repeated sections and keys, CRLF and a missing
  // final line end alike.
  for (const char* text : files) EXPECT_EQ(Document::Parse(text).Serialize(), text) << text;
}

TEST(IniDocument, ReadsKeysOfHandEditedFiles) {
  const Document document = Document::Parse(
      "; settings\r\n[htmlformwizard]\r\n  ClientCode = shop one  \r\n\tEmpty=\r\n"
      "[HTMLFormWizard\\CGIDirs]\n/cgi-bin/=/cgi-bin/\nURL=http://x/y?a=b;c#d\n");
  // Sections and keys match ignoring case, blanks around keys and values are trimmed, and ';' or
  // '#' inside a value does not start a comment.
  EXPECT_TRUE(document.problems().empty());
  ASSERT_NE(document.Find("HTMLFormWizard", "clientcode"), nullptr);
  EXPECT_EQ(*document.Find("HTMLFormWizard", "clientcode"), "shop one");
  EXPECT_EQ(*document.Find("HTMLFormWizard", "Empty"), "");
  EXPECT_EQ(*document.Find("htmlformwizard\\cgidirs", "url"), "http://x/y?a=b;c#d");
  EXPECT_EQ(document.Find("HTMLFormWizard", "LastCGIDir"), nullptr);
  EXPECT_EQ(document.Find("Other", "ClientCode"), nullptr);
  EXPECT_EQ(document.List("HTMLFormWizard\\CGIDirs"),
            (std::vector<SettingEntry>{{"/cgi-bin/", "/cgi-bin/"}, {"URL", "http://x/y?a=b;c#d"}}));
}

TEST(IniDocument, DamagedLinesAreKeptIgnoredAndListed) {
  struct Case {
    const char* text;
    std::vector<std::size_t> lines;
  };
  const std::string huge = "[A]\nk=" + std::string(kMaxLineBytes, 'x') + "\nok=1\n";
  // Each case also holds a valid ok=1 in [A], checked below, so damaged lines must never hide good
  // ones.
  const Case cases[] = {
      {"[A]\nok=1\n", {}},
      {"[A]\nno separator\nok=1\n", {2}},
      {"k=1\n[A]\nok=1\n", {1}},                       // key before any section
      {"[A\n[]\n[A]x\n[A]\nok=1\n", {1, 2, 3}},        // bad headers
      {"[A]\nk\xff=1\nv=\xc3\x28\nok=1\n", {2, 3}},    // invalid UTF-8
      {"[A]\nk=\\q\nv=\\x4\nw=\\\nok=1\n", {2, 3, 4}},  // bad escapes
      {"[A]\nk=a\x01z\nv=a\rb\nok=1\n", {2, 3}},       // raw control bytes
      {"[A]\n; \xc3\xa9t\xc3\xa9 \x01 is fine in a comment\nok=1\n", {}},
      {huge.c_str(), {2}},
  };
  for (const Case& c : cases) {
    const Document document = Document::Parse(c.text);
    EXPECT_EQ(ProblemLines(document), c.lines) << c.text;
    ASSERT_NE(document.Find("A", "ok"), nullptr) << c.text;
    EXPECT_EQ(*document.Find("A", "ok"), "1");
    EXPECT_EQ(document.List("A").size(), 1u) << c.text;
  }
}

TEST(IniDocument, KeysIgnoreCaseKeepFirstSpellingAndPlace) {
  Document document = Document::Parse("; top\n[A]\nFirst=1\n; about B\n[B]\nx=1\n");
  // Section "a" matches "A"; a new key goes after the section's last key, before the comment that
  // precedes [B], keeping the spelling of its first Set.
  EXPECT_TRUE(document.Set("a", "second", "2"));
  EXPECT_TRUE(document.Set("A", "FIRST", "one"));
  EXPECT_TRUE(document.Set("A", "Third", "3"));
  EXPECT_FALSE(document.Set("A", "SECOND", "2"));  // same value: nothing changes
  // A new section is appended after a blank line.
  EXPECT_TRUE(document.Set("New\\Sub", "k", "v"));
  EXPECT_EQ(document.List("A"), (std::vector<SettingEntry>{{"First", "one"}, {"second", "2"}, {"Third", "3"}}));
  EXPECT_EQ(document.Serialize(),
            "; top\n[A]\nFirst=one\nsecond=2\nThird=3\n; about B\n[B]\nx=1\n\n[New\\Sub]\nk=v\n");
}

TEST(IniDocument, RemoveAndRenameTouchOnlyTheKeysLine) {
  struct Case {
    const char* before;
    bool remove;  // else rename k to "New=Key"
    const char* after;
  };
  // Cases: text after ';' stays in the value; removing the last line of a CRLF file also drops the
  // line end before it; a key in a repeated section goes too; a rename escapes '=' as \x3D and
  // keeps the rest of the line.
  const Case cases[] = {
      {"[A]\nx=1\nk = v ; not a comment\ny=2\n", true, "[A]\nx=1\ny=2\n"},
      {"[A]\r\nx=1\r\nK=v", true, "[A]\r\nx=1"},
      {"[A]\nk=1\n[B]\nk=2\n[a]\nK=3\n", true, "[A]\n[B]\nk=2\n[a]\n"},  // a repeated key goes too
      {"[A]\nx=1\nk = v\\n\ny=2\n", false, "[A]\nx=1\nNew\\x3DKey= v\\n\ny=2\n"},
  };
  for (const Case& c : cases) {
    Document document = Document::Parse(c.before);
    // Section "a" and key "K" match the file's "A" and "k" ignoring case.
    EXPECT_TRUE(c.remove ? document.Remove("a", "K") : document.Rename("a", "K", "New=Key")) << c.before;
    EXPECT_EQ(document.Serialize(), c.after) << c.before;
    EXPECT_FALSE(document.Remove("A", "absent"));
    EXPECT_FALSE(document.Rename("Absent", "k", "j"));
  }
  Document renamed = Document::Parse("[A]\nk = v\\n\n");
  ASSERT_TRUE(renamed.Rename("A", "k", "j"));
  EXPECT_EQ(renamed.List("A"), (std::vector<SettingEntry>{{"j", "v\n"}}));
}

TEST(IniDocument, NewLinesFollowTheFileAndItsLineEnds) {
  struct Case {
    const char* before;
    const char* section;
    const char* after;
  };
  // New lines take "\r\n" when the file uses it, and a file without a final line end gets one
  // before the new line.
  const Case cases[] = {
      {"", "A", "[A]\nk=v\n"},
      {"[A]", "A", "[A]\nk=v\n"},
      {"[A]\r\nx=1", "A", "[A]\r\nx=1\r\nk=v\r\n"},
      {"[A]\r\nx=1\r\n", "B", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
      {"[A]\n\n", "B", "[A]\n\n[B]\nk=v\n"},
      {"[A]\nx=1\n[B]\n[a]\n", "A", "[A]\nx=1\nk=v\n[B]\n[a]\n"},  // after the section's last key
      {"[A]\n[B]\n[a]\n; end\n", "A", "[A]\n[B]\n[a]\nk=v\n; end\n"},
  };
  for (const Case& c : cases) {
    Document document = Document::Parse(c.before);
    ASSERT_TRUE(document.Set(c.section, "k", "v"));
    EXPECT_EQ(document.Serialize(), c.after) << c.before;
  }
}

TEST(IniDocument, AnyKeyAndValueSurviveWriteAndRead) {
  std::vector<std::string> texts = {
      "", " ", "  lead", "trail  ", "a=b", "=", ";x", "#x", "[x]", "x]", "back\\slash", "\\x41",
      "line\nbreak", "cr\r\nlf", "\t", "tab\tin", std::string("nul\0byte", 8), "\x7f", "\xff\xfe",
      "\xc3\xa9t\xc3\xa9", "\xe2\x82\xac", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc3", "a\xc3"};
  // A fixed seed makes the random texts the same on every run.
  std::mt19937 random(42);
  for (int i = 0; i < 300; ++i) {
    // Lengths 0 to 11, any byte including NUL.
    std::string text(random() % 12, '\0');
    for (char& c : text) c = static_cast<char>(random() % 256);
    texts.push_back(text);
  }
  Document document;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    ASSERT_EQ(CheckWritable("S", texts[i], texts[i]), "");
    document.Set("S", "v" + std::to_string(i), texts[i]);
    // The "#i" suffix keeps keys distinct where texts repeat or differ only in case.
    document.Set("K", texts[i] + "#" + std::to_string(i), texts[i]);  // distinct keys
  }
  const std::string bytes = document.Serialize();
  const Document reread = Document::Parse(bytes);
  EXPECT_TRUE(reread.problems().empty()) << reread.problems().front().line << ": " << reread.problems().front().reason;
  // Serializing the reread document must give the same bytes again.
  EXPECT_EQ(reread.Serialize(), bytes);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    ASSERT_NE(reread.Find("S", "v" + std::to_string(i)), nullptr);
    EXPECT_EQ(*reread.Find("S", "v" + std::to_string(i)), texts[i]);
  }
  EXPECT_EQ(reread.List("K"), document.List("K"));
}

TEST(IniDocument, EscapesKeepTheFileReadable) {
  EXPECT_EQ(EscapeValue("http://x/?a=b;c"), "http://x/?a=b;c");
  // Blanks at either end become \x20 because blanks around a value are trimmed on reading.
  EXPECT_EQ(EscapeValue(" a b "), "\\x20a b\\x20");
  // A backslash is doubled, a line break becomes \n, valid UTF-8 is kept and a lone 0xFF byte
  // becomes \xFF.
  EXPECT_EQ(EscapeValue("C:\\t\n\xc3\xa9\xff"), "C:\\\\t\\n\xc3\xa9\\xFF");
  // ';' and '=' in a key are escaped so they neither start a comment nor end the key.
  EXPECT_EQ(EscapeKey(";a=b"), "\\x3Ba\\x3Db");
}

TEST(IniDocument, RefusesWhatCannotBeWritten) {
  // An empty section name, ']', a leading blank or a line break in the section, and an over-long
  // value are refused; an empty key and value with a backslash section are accepted.
  EXPECT_NE(CheckWritable("", "k", "v"), "");
  EXPECT_NE(CheckWritable("A]", "k", "v"), "");
  EXPECT_NE(CheckWritable(" A", "k", "v"), "");
  EXPECT_NE(CheckWritable("A\nB", "k", "v"), "");
  EXPECT_NE(CheckWritable("A", "k", std::string(kMaxLineBytes, 'x')), "");
  EXPECT_EQ(CheckWritable("A\\B", "", ""), "");
}

}  // namespace
}  // namespace vendix::ini
