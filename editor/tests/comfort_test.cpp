// The editor as a daily tool: status bar, Find and Replace, Go to Line, recent pages, drops,
// reload, the cursor over a save and the view keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include "editor/cursor_status.h"
#include "editor/editor_window.h"
#include "editor/find_bar.h"
#include "editor/goto_line.h"
#include "editor/text_edit_ops.h"
#include "host/site_scan.h"
#include "editor/tests/editor_fixture.h"

namespace vendix::editor {
namespace {

using wizard::Answer;
using ComfortTest = EditorFixture;

TEST_F(ComfortTest, StatusBarShowsLineCharacterColumnEncodingLineEndsAndModified) {
  struct Case {
    std::string bytes;
    QString before;  // the cursor goes before this text
    QString expected;
  };
  const Case cases[] = {
      {"<p>\n\xF0\x9F\x98\x80\xC3\xA9x</p>\n", "x", "Ln 2, Col 3 | UTF-8, LF | Unmodified"},  // an emoji is one column
      {"<meta charset=\"windows-1252\">\r\n<p>\xE9t\xE9</p>\r\n", "t\u00E9", "Ln 2, Col 5 | Windows-1252, CRLF | Unmodified"},
      {"\xEF\xBB\xBF<p>a</p>\ra", "a<", "Ln 1, Col 4 | UTF-8 BOM, CR | Unmodified"},
  };
  // Open writes to page.html each time, so each case replaces the previous page.
  for (const Case& c : cases) {
    Open(c.bytes);
    CursorAt(c.before);
    EXPECT_EQ(Status(), c.expected) << c.bytes;
  }
  // Typing into the last page opened is enough to turn the last field to Modified.
  Type(QStringLiteral("z"));
  EXPECT_TRUE(Status().endsWith(QStringLiteral("| Modified")));
}

// The offsets are Cat 0, cat 4, catalog 8, CAT 16 and cat 20. With match case on, from 21 only cat
// at 4 is left, reached by wrapping. Searching backwards from 3 finds nothing that ends earlier,
// so it wraps to 20.
TEST(TextSearch, FindsWithCaseWordsDirectionAndWrapping) {
  QTextDocument document(QStringLiteral("Cat cat\ncatalog CAT cat"));
  TextSearch search(document);
  struct Case {
    FindState state;
    int from;
    bool backward;
    int start;  // -1: nothing
    bool wrapped;
  };
  const Case cases[] = {
      {{.text = "cat"}, 0, false, 0, false},                 // case ignored
      {{.text = "cat", .matchCase = true}, 0, false, 4, false},         // match case
      {{.text = "cat", .matchCase = true}, 21, false, 4, true},         // past the last: wraps to the top
      {{.text = "cat", .wholeWords = true}, 5, false, 16, false},     // "catalog" is not the whole word
      {{.text = "cat", .matchCase = true, .wholeWords = true}, 12, true, 4, false},     // backwards, ending before `from`
      {{.text = "cat", .matchCase = true, .wholeWords = true}, 3, true, 20, true},     // before the first: wraps to the end
      {{.text = "dog"}, 0, false, -1, false},
      {{.text = "log CAT"}, 0, false, 12, false},         // across words
  };
  for (const Case& c : cases) {
    // A match that starts before from is skipped going forward. Going backward, a match must end
    // at or before from.
    const FoundRange found = search.find(c.state, c.from, c.backward);
    EXPECT_EQ(found.start, c.start) << c.state.text.toStdString() << " from " << c.from;
    EXPECT_EQ(found.wrapped, c.wrapped) << c.state.text.toStdString() << " from " << c.from;
  }
  // The copy of the text follows edits.
  QTextCursor(&document).insertText(QStringLiteral("dog "));
  // After "dog " is inserted at 0, the search sees the new text without being rebuilt.
  EXPECT_EQ(search.find({.text = "dog"}, 0, false).start, 0);
}

// Edits pile up between searches: replacements, deletions, multi-line insertions and a
// non-breaking space. The copy is compared with the document only when e.search is set.
TEST(TextSearch, ItsCopyFollowsEveryKindOfEdit) {
  QPlainTextEdit edit(QStringLiteral("one\ntwo\nthree\nfour\n"));
  TextSearch search(*edit.document());
  struct Edit {
    int from, to;  // the range replaced
    QString text;
    bool search;  // a search after this edit; edits pile up between searches
  };
  const Edit edits[] = {
      {0, 0, "zero\n", true},   {4, 9, "", false}, {12, 12, "mid\ndle", false}, {2, 3, "X", true},
      {25, 25, "end", false}, {1, 20, "\n\n", false}, {0, 0, "a", false}, {3, 4, "\u00A0", true},
  };
  // Reads the text once before any edit, so each later comparison checks a copy that has had to
  // follow the edits.
  search.text();
  for (const Edit& e : edits) {
    QTextCursor cursor(edit.document());
    // Clamped to the document's last position; characterCount includes the final block separator,
    // so one less is the end.
    cursor.setPosition(std::min(e.from, edit.document()->characterCount() - 1));
    cursor.setPosition(std::min(e.to, edit.document()->characterCount() - 1), QTextCursor::KeepAnchor);
    cursor.insertText(e.text);
    if (e.search) {
      EXPECT_EQ(search.text(), RawText(*edit.document()));
    }
  }
  // Undo is also an edit the copy must follow, and setPlainText replaces the whole document.
  for (int i = 0; i < 3; ++i) edit.undo();
  EXPECT_EQ(search.text(), RawText(*edit.document()));
  edit.setPlainText(QStringLiteral("new page"));
  EXPECT_EQ(search.text(), QStringLiteral("new page"));
}

// The caret is placed at "two", so the search as you type starts there. The first "on" after it is
// in "one more". F3 then finds nothing further and wraps to "one" at 3. Shift+F3 from 3 finds
// nothing earlier and wraps back to "one more".
TEST_F(ComfortTest, FindBarSearchesAsYouTypeAndStepsWithF3AndShiftF3) {
  Open("<p>one</p>\n<p>two</p>\n<p>one more</p>\n");
  CursorAt(QStringLiteral("two"));
  window->findChild<QAction*>(QStringLiteral("actionFind"))->trigger();
  FindBar* bar = Bar();
  EXPECT_FALSE(bar->isHidden());
  auto* field = bar->findChild<QLineEdit*>(QStringLiteral("findField"));
  // setText alone does not emit textEdited, so the signal is emitted by hand, as typing would.
  for (const QString& typed : {QStringLiteral("o"), QStringLiteral("on")}) {
    field->setText(typed);
    emit field->textEdited(typed);
  }
  EXPECT_EQ(Selected(), QStringLiteral("on"));
  EXPECT_EQ(window->textEdit()->textCursor().selectionStart(), window->pageText().indexOf(QStringLiteral("one more")));
  window->findChild<QAction*>(QStringLiteral("actionFindNext"))->trigger();
  EXPECT_EQ(window->textEdit()->textCursor().selectionStart(), 3);
  EXPECT_EQ(bar->note(), QStringLiteral("Wrapped to the top of the page"));
  window->findChild<QAction*>(QStringLiteral("actionFindPrevious"))->trigger();
  EXPECT_EQ(window->textEdit()->textCursor().selectionStart(), window->pageText().indexOf(QStringLiteral("one more")));
  EXPECT_EQ(bar->note(), QStringLiteral("Wrapped to the end of the page"));
  bar->setState({.text = QStringLiteral("three")});
  EXPECT_FALSE(bar->findNext());
  EXPECT_EQ(bar->note(), QStringLiteral("Not found"));
  EXPECT_TRUE(ui.shown.empty());  // a bar, not a box
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The third and fourth values turn on case matching and whole words, as the results show. The
// first match found is " old ", not "Old". After the replace, the next match "old<" is selected. A
// single undo then restores the page.
TEST_F(ComfortTest, ReplaceReplacesTheMatchAndReplaceAllIsOneUndoStep) {
  const std::string page = "<b>Old</b> old <i>old</i> bold\n<p>OLD</p>\n";
  Open(page);
  const QString original = window->pageText();
  FindBar* bar = Bar();
  window->findChild<QAction*>(QStringLiteral("actionReplace"))->trigger();
  bar->setState({QStringLiteral("old"), QStringLiteral("new"), true, true});
  EXPECT_TRUE(bar->findNext());
  EXPECT_TRUE(bar->replace());  // the selected match replaced, the next one selected
  EXPECT_TRUE(window->pageText().startsWith(QStringLiteral("<b>Old</b> new <i>old")));
  EXPECT_EQ(window->textEdit()->textCursor().selectionStart(), window->pageText().indexOf(QStringLiteral("old<")));
  window->textEdit()->undo();
  EXPECT_EQ(window->pageText(), original);

  // Case is now ignored but whole words are kept, so Old, old, old and OLD are replaced and bold
  // is not. Starting from "bold" still replaces the matches before it.
  bar->setState({QStringLiteral("old"), QStringLiteral("n\u00E9w"), false, true});
  QTextCursor at = window->textEdit()->textCursor();
  at.setPosition(static_cast<int>(original.indexOf(QStringLiteral("bold"))));
  window->textEdit()->setTextCursor(at);
  EXPECT_EQ(bar->replaceAll(), 4);  // not "bold"
  EXPECT_EQ(bar->note(), QStringLiteral("Replaced 4 matches"));
  EXPECT_EQ(window->pageText(), QStringLiteral("<b>n\u00E9w</b> n\u00E9w <i>n\u00E9w</i> bold\n<p>n\u00E9w</p>\n"));
  // One undo takes back all four replacements and returns to the saved state, so the page is
  // unmodified again.
  window->textEdit()->undo();
  EXPECT_EQ(window->pageText(), original);
  EXPECT_FALSE(window->isModified());
  EXPECT_EQ(window->textEdit()->textCursor().position(), original.indexOf(QStringLiteral("bold")));  // not Ln 1
}

// This test drives the find bar with real key presses. Replace All is pressed through its Alt+A
// key from the replace field. After that, the focus must be back on the page, so that Ctrl+Z
// undoes there.
TEST_F(ComfortTest, AfterReplaceAllTheKeysWorkOnThePage) {
  Open("<p>old</p>\n");
  window->show();
  window->activateWindow();
  // Key clicks and the focus widget depend on the window being active; without it the typed keys
  // could go nowhere.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->findChild<QAction*>(QStringLiteral("actionReplace"))->trigger();
  // Opening Replace leaves the focus in the find field, so the typed text goes there.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("old"));
  auto* replaceField = Bar()->findChild<QLineEdit*>(QStringLiteral("replaceField"));
  replaceField->setFocus();
  QTest::keyClicks(replaceField, QStringLiteral("new"));
  QTest::keyClick(replaceField, Qt::Key_A, Qt::AltModifier);  // Replace All, clicked as the button shows
  // Waits for the note, which appears once Replace All has run, before checking the page.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Bar()->note().isEmpty(); }));
  EXPECT_EQ(window->pageText(), QStringLiteral("<p>new</p>\n"));
  ASSERT_EQ(QApplication::focusWidget(), window->textEdit());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window->pageText(), QStringLiteral("<p>old</p>\n"));
  // Undoing the page leaves the replace field's text as it was.
  EXPECT_EQ(replaceField->text(), QStringLiteral("new"));
}

// An Alt+letter that no menu or button takes types nothing, in the page or in the find bar.
TEST_F(ComfortTest, AnAltLetterOfNoKeyTypesNothing) {
  Open("<p>x</p>\n");
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->textEdit()->setFocus();
  // Sent to the page with the focus there; the page must stay unchanged.
  QTest::keyClick(window->textEdit(), Qt::Key_Q, Qt::AltModifier);
  EXPECT_EQ(window->pageText(), QStringLiteral("<p>x</p>\n"));
  window->findChild<QAction*>(QStringLiteral("actionReplace"))->trigger();
  auto* replaceField = Bar()->findChild<QLineEdit*>(QStringLiteral("replaceField"));
  // Each of the bar's two fields gets the same key and must stay empty.
  for (QLineEdit* field : {Bar()->findChild<QLineEdit*>(QStringLiteral("findField")), replaceField}) {
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(field->text(), QString()) << field->objectName().toStdString();
  }
}

// Each command must carry its key, and its context must be WindowShortcut, so that the key works
// from any child of the window.
TEST_F(ComfortTest, TheCommandsHaveTheirKeysWhereverTheFocusIsInTheWindow) {
  const std::pair<const char*, QKeySequence> keys[] = {
      {"actionFind", QKeySequence(Qt::CTRL | Qt::Key_F)},
      {"actionFindNext", QKeySequence(Qt::Key_F3)},
      {"actionFindPrevious", QKeySequence(Qt::SHIFT | Qt::Key_F3)},
      {"actionReplace", QKeySequence(Qt::CTRL | Qt::Key_H)},
      {"actionGoToLine", QKeySequence(Qt::CTRL | Qt::Key_G)},
      {"actionReload", QKeySequence(Qt::Key_F5)},
  };
  for (const auto& [name, key] : keys) {
    const QAction* action = window->findChild<QAction*>(QLatin1String(name));
    ASSERT_TRUE(action) << name;
    EXPECT_EQ(action->shortcut(), key) << name;
    EXPECT_EQ(action->shortcutContext(), Qt::WindowShortcut) << name;  // also from the find bar's fields
  }
}

// Accepts a bare line, a line and column, a trailing colon, and a path:line:col: message line as
// vendix-form prints it. A zero line or a zero column is rejected, as is text without a number.
TEST(GoToLine, ReadsLineAndColumnAsVendixFormPrintsThem) {
  const std::pair<QString, std::optional<LineTarget>> cases[] = {
      {"12", LineTarget{12, std::nullopt}},
      {" 5:3 ", LineTarget{5, 3}},
      {"5:3:", LineTarget{5, 3}},
      {"site/old/shirts.html:5:1: posts to client code \"shop\"", LineTarget{5, 1}},
      {"shirts.html:7", LineTarget{7, std::nullopt}},
      {"0", std::nullopt},
      {"4:0", std::nullopt},
      {"line", std::nullopt},
      {"", std::nullopt},
  };
  // Surrounding spaces are ignored, as the " 5:3 " case shows.
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseLineTarget(text), expected) << text.toStdString();
}

TEST(GoToLine, CountsColumnsInBytesOfThePageEncoding) {
  QTextDocument document(QStringLiteral("\u00E9a\nx\u00E9\U0001F600y\nlast"));
  const DetectedEncoding utf8{PageEncoding::Utf8, 0, {}};
  const DetectedEncoding bom{PageEncoding::Utf8, 3, {}};
  const DetectedEncoding cp1252{PageEncoding::Windows1252, 0, {}};
  struct Case {
    LineTarget target;
    DetectedEncoding encoding;
    int position;
  };
  const Case cases[] = {
      {{2, std::nullopt}, utf8, 3},  // the start of line 2
      {{1, 3}, utf8, 1},             // é takes bytes 1 and 2
      {{1, 2}, utf8, 0},             // inside é: é
      {{1, 6}, bom, 1},              // the mark counts on line 1
      {{1, 3}, cp1252, 2},           // one byte a character
      {{2, 8}, utf8, 7},             // after x, é (2), the emoji (4): y
      {{2, 99}, utf8, 8},            // past the end: the end of the line
      {{9, 1}, utf8, 9},             // past the last line: the last line
  };
  for (const Case& c : cases)
    EXPECT_EQ(TargetPosition(document, c.target, c.encoding), c.position) << c.target.line << ":" << *c.target.byteColumn;
}

// Each case has the same form behind "café €", with a different line ending, byte order mark or
// encoding. The position that the scan reports is printed, parsed back and turned into a place in
// the page. That place must be the form's first <input>.
TEST(GoToLine, LineAndColumnLandWhereScanPutsTheProduct) {
  const std::string form = "<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\"><input type=hidden name=\"Item\" value=\"A\"></form>";
  const std::string utf8 = "<p>caf\xC3\xA9 \xE2\x82\xAC</p>" + form;  // é and € before it
  struct Case {
    const char* name;
    std::string page;
    PageEncoding encoding;
  };
  const Case cases[] = {
      {"LF", "<html><body>\n" + utf8 + "\n</body></html>\n", PageEncoding::Utf8},
      {"CR LF", "<html><body>\r\n" + utf8 + "\r\n</body></html>\r\n", PageEncoding::Utf8},
      {"lone CR", "<html><body>\r" + utf8 + "\r</body></html>\r", PageEncoding::Utf8},  // one line for scan
      {"lone CR, byte order mark", "\xEF\xBB\xBF<html><body>\r" + utf8 + "\r</body></html>\r", PageEncoding::Utf8},
      {"Windows-1252", "<html><head><meta charset=\"windows-1252\"></head><body>\r\n<p>caf\xE9 \x80</p>" + form +
                           "\r\n</body></html>\r\n",
       PageEncoding::Windows1252},
  };
  for (const Case& c : cases) {
    const PageDocument::Opened opened = PageDocument::FromBytes(c.page);
    ASSERT_TRUE(opened.page) << c.name;
    ASSERT_EQ(opened.page->encoding().encoding, c.encoding) << c.name;
    // Scanned with the encoding the editor detected, so both sides count the same bytes.
    const std::vector<ScannedProduct> products = ScanPage(c.page, c.encoding);
    ASSERT_EQ(products.size(), 1u) << c.name;
    // Round trip: PositionText gives the text that the scan prints, and ParseLineTarget reads it
    // back as a line and column.
    const std::optional<LineTarget> target = ParseLineTarget(QString::fromStdString(PositionText(products[0])));
    ASSERT_TRUE(target) << c.name;
    // The product's part of the form begins right after its opening tag.
    EXPECT_EQ(TargetPosition(*opened.page, *target), opened.page->text().indexOf(QStringLiteral("<input")))
        << c.name << " " << PositionText(products[0]);
  }
  // Past the end: the last line, the end of the line.
  const PageDocument crlf = *PageDocument::FromBytes("ab\r\ncd\r\nef").page;
  EXPECT_EQ(TargetPosition(crlf, {2, 99}), 5);
  EXPECT_EQ(TargetPosition(crlf, {9, 1}), 6);
  EXPECT_EQ(TargetPosition(crlf, {2, 3}), 5);  // the CR of CR LF: the line's end
}

// The page uses lone CRs, so by bytes it is a single line, while the view shows three. In "1:13",
// "<p>a", CR, b, CR and "<b>" take 10 bytes and é takes 11 and 12, so byte 13 is x, shown as Ln 3,
// Col 5.
TEST_F(ComfortTest, GoToLineTakesColumnsFromTheBytesAndLinesFromTheView) {
  Open("<p>a\rb\r<b>\xC3\xA9x</b>\r</p>");
  // Three scripted replies to the prompt, one for each trigger below; TearDown checks all three
  // were used.
  ui.promptAnswers = {QStringLiteral("1:13"), QStringLiteral("3"), QStringLiteral("1:15")};
  QAction* goToLine = window->findChild<QAction*>(QStringLiteral("actionGoToLine"));
  goToLine->trigger();
  EXPECT_EQ(Status().section(QStringLiteral(" | "), 0, 0), QStringLiteral("Ln 3, Col 5"));  // before x
  goToLine->trigger();
  EXPECT_EQ(Status().section(QStringLiteral(" | "), 0, 0), QStringLiteral("Ln 3, Col 1"));
  // Unsaved edits count as the save would write them.
  Type(QStringLiteral("\u00E9"));
  goToLine->trigger();
  EXPECT_EQ(Status().section(QStringLiteral(" | "), 0, 0), QStringLiteral("Ln 3, Col 6"));
}

TEST_F(ComfortTest, GoToLineOffersTheLinesThePageHas) {
  const std::pair<std::string, int> cases[] = {
      {"", 1}, {"<p>", 1}, {"<p>\n", 1}, {"<p>\n</p>", 2}, {"<p>\r\n</p>\r\n", 2}, {"\n\n", 2},
  };
  for (const auto& [bytes, lines] : cases) {
    Open(bytes);
    window->findChild<QAction*>(QStringLiteral("actionGoToLine"))->trigger();
    EXPECT_TRUE(ui.shown.back().text.startsWith(QStringLiteral("Line (1 to %1)").arg(lines))) << bytes;
  }
}

TEST_F(ComfortTest, GoToLineAsksThroughThePromptAndMovesTheCursor) {
  Open("<p>\n<b>\xC3\xA9x</b>\n</p>\n");
  ui.promptAnswers = {QStringLiteral("2:6"), QStringLiteral("two")};
  window->findChild<QAction*>(QStringLiteral("actionGoToLine"))->trigger();
  EXPECT_EQ(Status().section(QStringLiteral(" | "), 0, 0), QStringLiteral("Ln 2, Col 5"));  // before x
  window->findChild<QAction*>(QStringLiteral("actionGoToLine"))->trigger();
  EXPECT_EQ(Status().section(QStringLiteral(" | "), 0, 0), QStringLiteral("Ln 2, Col 5"));
  EXPECT_TRUE(window->statusBar()->currentMessage().contains(QStringLiteral("not a line number")));
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].kind, wizard::testing::Shown::Kind::Prompt);
}

// Opening twelve pages keeps the ten newest, newest first: p11 down to p2. Once p5 is deleted,
// opening it fails, drops it from the list and shows exactly one message.
TEST_F(ComfortTest, OpenRecentKeepsTenPagesAndForgetsAMissingOneWithANote) {
  QStringList paths;
  for (int i = 0; i < 12; ++i) paths << Open("<p>" + std::to_string(i) + "</p>", QStringLiteral("p%1.html").arg(i));
  QStringList expected;
  for (int i = 11; i >= 2; --i) expected << paths[i];
  EXPECT_EQ(window->recentFiles(), expected);
  QFile::remove(paths[5]);
  EXPECT_FALSE(window->openFile(paths[5]));
  expected.removeAll(paths[5]);
  EXPECT_EQ(window->recentFiles(), expected);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("removed from the recent pages")));
}

TEST_F(ComfortTest, AFileDroppedOnTheWindowOpens) {
  Open("<p>first</p>");
  const QString other = dir.filePath(QStringLiteral("dropped.html"));
  WriteBytes(other, "<p>dropped</p>");
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(other)});
  QWidget* target = window->textEdit()->viewport();
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  // The drag must be accepted on entering, or the drop that follows would not be delivered.
  QApplication::sendEvent(target, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  // Lets any work queued by the drop run before the checks.
  QApplication::processEvents();
  EXPECT_EQ(window->filePath(), other);
  EXPECT_EQ(window->pageText(), QStringLiteral("<p>dropped</p>"));
}

TEST_F(ComfortTest, ReloadAsksBeforeThrowingEditsAwayAndKeepsTheLine) {
  const QString path = Open("<p>1</p>\n<p>2</p>\n<p>3</p>\n");
  CursorAt(QStringLiteral("<p>3"));
  Type(QStringLiteral("x"));
  WriteBytes(path, "<p>1</p>\n<p>2</p>\n<p>three</p>\n");
  QAction* reload = window->findChild<QAction*>(QStringLiteral("actionReload"));
  ASSERT_TRUE(reload->isEnabled());
  ui.answers = {Answer::Cancel, Answer::Discard};
  reload->trigger();
  EXPECT_TRUE(window->pageText().contains(QStringLiteral("x<p>3")));
  EXPECT_EQ(ui.shown.back().buttons.front(), Answer::Cancel);  // the default throws nothing away
  reload->trigger();
  EXPECT_EQ(window->pageText(), QStringLiteral("<p>1</p>\n<p>2</p>\n<p>three</p>\n"));
  EXPECT_FALSE(window->isModified());
  EXPECT_EQ(window->textEdit()->textCursor().blockNumber(), 2);
  ASSERT_TRUE(window->closePage());
  // With no page open there is nothing to reload, so the action is disabled.
  EXPECT_FALSE(reload->isEnabled());
}

// Saving rewrites あ as a character reference in the file, but the page text is left as typed. So
// the backward selection "keep this" and the caret at its start are expected to be just as they
// were.
TEST_F(ComfortTest, SelectionAndCaretSurviveASaveThatWritesReferences) {
  const QString path = Open("<meta charset=\"windows-1252\">\n<p>a</p>\n<p>keep this</p>\n");
  CursorAt(QStringLiteral("a<"));
  Type(QStringLiteral("\u3042"));  // Windows-1252 has no room for it: saved as &#12354;
  QTextCursor cursor = window->textEdit()->textCursor();
  const int start = static_cast<int>(window->pageText().indexOf(QStringLiteral("keep")));
  cursor.setPosition(start + 9);
  cursor.setPosition(start, QTextCursor::KeepAnchor);  // selected backwards: the caret at "keep"
  window->textEdit()->setTextCursor(cursor);
  ASSERT_TRUE(window->save());
  EXPECT_TRUE(ReadBytes(path).find("&#12354;a") != std::string::npos);
  EXPECT_EQ(Selected(), QStringLiteral("keep this"));
  EXPECT_EQ(window->textEdit()->textCursor().position(), window->pageText().indexOf(QStringLiteral("keep")));
}

// The window is given a size and shown so that the view has a height and a scroll bar. Ctrl+Home
// and Ctrl+End go to the page's first and last positions. Ctrl+Down and Ctrl+Up scroll by one line
// each. The caret moves only when the top of the view pushes it along: at value 9 the caret is on
// block 9. Scrolling back up to 8 leaves it there.
TEST_F(ComfortTest, CtrlHomeEndJumpAndCtrlUpDownScrollByALine) {
  std::string page;
  for (int i = 0; i < 300; ++i) page += "<p>line " + std::to_string(i) + "</p>\n";
  Open(page);
  window->resize(600, 400);
  window->show();
  QPlainTextEdit& edit = *window->textEdit();
  const auto press = [&](int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(&edit, &event);
  };
  press(Qt::Key_End);
  EXPECT_EQ(edit.textCursor().position(), edit.document()->characterCount() - 1);
  press(Qt::Key_Home);
  EXPECT_EQ(edit.textCursor().position(), 0);
  CursorAt(QStringLiteral("line 5<"));
  press(Qt::Key_Down);
  EXPECT_EQ(edit.verticalScrollBar()->value(), 1);
  EXPECT_EQ(edit.textCursor().blockNumber(), 5);  // the cursor stays while in view
  for (int i = 0; i < 8; ++i) press(Qt::Key_Down);
  EXPECT_EQ(edit.verticalScrollBar()->value(), 9);
  EXPECT_EQ(edit.textCursor().blockNumber(), 9);  // pushed along by the top of the view
  press(Qt::Key_Up);
  EXPECT_EQ(edit.verticalScrollBar()->value(), 8);
  EXPECT_EQ(edit.textCursor().blockNumber(), 9);
}

}  // namespace
}  // namespace vendix::editor
