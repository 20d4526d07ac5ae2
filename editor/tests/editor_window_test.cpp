/*
 * Tests drive an EditorWindow through EditorFixture. Open writes bytes to a page file, opens it
 * and returns its path, while CursorAt and Type edit the text box. The fixture's recording
 * interaction `ui` answers each question from a queue and records every question, message, URL and
 * file request shown. host() reaches the body HTML, pasting, one-edit commands, view modes and
 * command bars. Other tests check that saves write only the edited bytes, in the page's own
 * encoding and line ends, and cover previews, recent files, opening notices and HTML colouring.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolBar>
#include <QUrl>

#include "editor/editor_window.h"
#include "editor/file_actions.h"
#include "editor/find_bar.h"
#include "editor/html_highlighter.h"
#include "editor/tests/editor_fixture.h"
#include "wizard/testing/recording_interaction.h"

namespace vendix::editor {
namespace {

using wizard::Answer;
using wizard::testing::Shown;

// Adds a shortcut to the window's host interface, which the body, paste, undo-grouping, view-mode
// and command-bar tests go through.
class EditorTest : public EditorFixture {
 protected:
  EditorHost& host() { return window->host(); }
};

// A page with CR LF line ends and a '|' marker inside the body that tests put the cursor on. The
// text box shows each CR LF as a newline, so pageText() has LF wherever the file has CR LF.
const std::string kPage = "<html><head><title>T</title></head>\r\n<body class=\"x\">\r\n<p>A</p>|<p>B</p>\r\n</body></html>\r\n";

TEST_F(EditorTest, ServesTheBodyAsUtf8AndPastesAtTheCursor) {
  EXPECT_FALSE(host().HasActiveDocument());
  EXPECT_EQ(host().BodyHTML(), "");
  // Before any page is open, there is no active document and the body reads as an empty string.
  Open(kPage);
  EXPECT_TRUE(host().HasActiveDocument());
  EXPECT_EQ(host().Version(), "6.0");
  EXPECT_EQ(host().ViewMode(), 1);
  // BodyHTML gives what lies between the body's opening and closing tags, with CR LF already
  // turned into LF: a newline, the two paragraphs and a newline.
  EXPECT_EQ(host().BodyHTML(), "\n<p>A</p>|<p>B</p>\n");
  CursorAt(QStringLiteral("|"));
  // The pasted CR LF arrives as a newline, and the text goes in at the cursor, just before the '|'
  // marker.
  host().PasteAtCursor("<i>\xC3\xA9</i>\r\n");
  EXPECT_EQ(host().BodyHTML(), "\n<p>A</p><i>\xC3\xA9</i>\n|<p>B</p>\n");
  // Replacing the body keeps the body tag and its class attribute. The new HTML sits directly
  // between the tags, and the old newlines around the body are gone.
  host().SetBodyHTML("<p>new</p>");
  EXPECT_EQ(window->pageText(), QStringLiteral("<html><head><title>T</title></head>\n<body class=\"x\"><p>new</p></body></html>\n"));
  host().PasteAtCursor("<b>");  // the cursor went to the start of the body
  EXPECT_EQ(host().BodyHTML(), "<b><p>new</p>");
}

TEST_F(EditorTest, ChangesOfOneCommandAreOneUndoStepAndEarlierEditsStayUndoable) {
  Open(kPage);
  CursorAt(QStringLiteral("<p>B"));
  // The typing forms its own undo step, which the grouped command below must not merge into.
  Type(QStringLiteral("typed"));
  const QString typed = window->pageText();
  CursorAt(QStringLiteral("|"));
  // Inside RunAsOneEdit the body is read, cleared and rebuilt. The page must stay untouched until
  // the lambda returns, and then the net change goes in as one edit.
  host().RunAsOneEdit([&] {
    host().PasteAtCursor("MARK");
    std::string body = host().BodyHTML();
    EXPECT_NE(body.find("MARK"), std::string::npos);
    body.replace(body.find("MARK"), 4, "<hr>");
    host().SetBodyHTML("");
    host().PasteAtCursor(body);
    EXPECT_EQ(window->pageText(), typed);  // nothing reaches the page before the command ends
  });
  // The net change is only the '<hr>' before the marker. The earlier typing and every other
  // character stay in place.
  EXPECT_TRUE(window->pageText().contains(QStringLiteral("<p>A</p><hr>|typed<p>B</p>"))) << window->pageText().toStdString();
  // Only the change went in: the cursor stands after it.
  EXPECT_EQ(window->textEdit()->textCursor().position(), window->pageText().indexOf(QStringLiteral("|")));
  // The first undo takes back the whole command and the second only the typing, so the command was
  // neither merged with the typing nor split into its three calls.
  window->textEdit()->undo();
  EXPECT_EQ(window->pageText(), typed);
  window->textEdit()->undo();
  EXPECT_EQ(window->pageText().toStdString(), "<html><head><title>T</title></head>\n<body class=\"x\">\n<p>A</p>|<p>B</p>\n</body></html>\n");
}

TEST_F(EditorTest, UndoingAnInsertionPutsTheCursorWhereItWent) {
  Open(kPage);
  CursorAt(QStringLiteral("|"));
  const int at = window->textEdit()->textCursor().position();
  host().RunAsOneEdit([&] { host().PasteAtCursor("<form>\n<input name=\"a\">\n</form>\n"); });
  // Undo goes through the window's action, as the menu would. It must restore the page and put the
  // cursor back at the position taken before the command.
  window->findChild<QAction*>(QStringLiteral("actionUndo"))->trigger();
  EXPECT_EQ(window->pageText().toStdString(), "<html><head><title>T</title></head>\n<body class=\"x\">\n<p>A</p>|<p>B</p>\n</body></html>\n");
  EXPECT_EQ(window->textEdit()->textCursor().position(), at);
}

TEST_F(EditorTest, ACommandThatChangesNothingLeavesNoUndoStepAndKeepsTheSelection) {
  Open(kPage);
  QTextCursor cursor = window->textEdit()->textCursor();
  // Selects the eight characters of '<p>A</p>' before the command runs.
  cursor.setPosition(static_cast<int>(window->pageText().indexOf(QStringLiteral("<p>A"))));
  cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 8);
  window->textEdit()->setTextCursor(cursor);
  const QString before = window->pageText();
  // The command pastes a mark and then removes it, so its net change is empty. The page must not
  // be marked modified, and no undo step may be left.
  host().RunAsOneEdit([&] {
    host().PasteAtCursor("MARK");
    std::string body = host().BodyHTML();
    body.erase(body.find("MARK"), 4);
    host().SetBodyHTML(body);
  });
  EXPECT_EQ(window->pageText(), before);
  EXPECT_FALSE(window->isModified());
  EXPECT_FALSE(window->textEdit()->document()->isUndoAvailable());
}

TEST_F(EditorTest, SavingOverAFileChangedOnDiskAsksFirst) {
  const QString path = Open(kPage);
  CursorAt(QStringLiteral("|"));
  Type(QStringLiteral("x"));
  // The file changes on disk after it was opened, so a save must ask before writing over it.
  WriteBytes(path, "changed elsewhere");
  // The first question is answered Cancel: the save fails and the file keeps the other content.
  ui.answers = {Answer::Cancel};
  EXPECT_FALSE(window->save());
  EXPECT_EQ(ReadBytes(path), "changed elsewhere");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].kind, Shown::Kind::Question);
  EXPECT_EQ(ui.shown[0].buttons, (QList<Answer>{Answer::Cancel, Answer::Save}));  // the default writes over nothing
  ui.answers = {Answer::Save};
  EXPECT_TRUE(window->save());
  // The written bytes keep kPage's CR LF line ends even though the text box holds LF.
  EXPECT_EQ(ReadBytes(path), "<html><head><title>T</title></head>\r\n<body class=\"x\">\r\n<p>A</p>x|<p>B</p>\r\n</body></html>\r\n");
  EXPECT_FALSE(window->isModified());
}

TEST_F(EditorTest, APageDeletedOnDiskIsSavedAgainAfterOneQuestion) {
  const QString path = Open(kPage);
  CursorAt(QStringLiteral("|"));
  Type(QStringLiteral("x"));
  ASSERT_TRUE(QFile::remove(path));
  // Cancel answers the first save's question and leaves the file deleted. The second save asks
  // again and gets Save, which makes two questions in all.
  ui.answers = {Answer::Cancel, Answer::Save};
  EXPECT_FALSE(window->save());
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(window->save());
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, QDir::toNativeSeparators(path) + QStringLiteral(" was deleted on disk. Save it again?"));
  EXPECT_EQ(ReadBytes(path), "<html><head><title>T</title></head>\r\n<body class=\"x\">\r\n<p>A</p>x|<p>B</p>\r\n</body></html>\r\n");
}

// The tests run as the superuser, whom permission bits do not stop: the check stands in.
TEST_F(EditorTest, APageThatCannotBeWrittenSaysSoAndSavesUnderAnotherName) {
  const QString path = dir.filePath(QStringLiteral("locked.html"));
  // This writability check answers false only for locked.html. So the page opens read-only, and
  // the status bar ends with '| Read-only'.
  window->setWritableCheck([path](const QString& file) { return file != path; });
  Open(kPage, QStringLiteral("locked.html"));
  EXPECT_TRUE(window->isReadOnly());
  EXPECT_TRUE(Status().endsWith(QStringLiteral("| Read-only"))) << Status().toStdString();
  Type(QStringLiteral("x"));
  const QString copy = dir.filePath(QStringLiteral("copy.html"));
  // Saving a read-only page asks for a file name in Save mode, and the queued choice is copy.html.
  // The locked file keeps kPage, and the typed 'x' lands at the page start, where the cursor stood
  // after opening.
  ui.chosenFiles = {{copy}};
  ASSERT_TRUE(window->save());
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_EQ(ui.fileRequests[0].mode, wizard::FileRequest::Mode::Save);
  EXPECT_EQ(ReadBytes(path), kPage);
  EXPECT_EQ(ReadBytes(copy), "x" + kPage);
  EXPECT_FALSE(Status().contains(QStringLiteral("Read-only")));
  // PageIsWritable on its own reports the new copy as writable and a file that does not exist as
  // not writable.
  EXPECT_TRUE(PageIsWritable(copy));
  EXPECT_FALSE(PageIsWritable(dir.filePath(QStringLiteral("missing.html"))));
}

TEST_F(EditorTest, ClosingWithUnsavedChangesAsksToSaveDiscardOrCancel) {
  const QString path = Open(kPage);
  Type(QStringLiteral("x"));
  ui.answers = {Answer::Cancel};
  // Cancel at the unsaved-changes question keeps the window and its page.
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->hasPage());
  // Discard closes the page without writing, so the file still holds kPage. Both questions mention
  // unsaved changes.
  ui.answers = {Answer::Discard};
  EXPECT_TRUE(window->closePage());
  EXPECT_FALSE(window->hasPage());
  EXPECT_EQ(ReadBytes(path), kPage);
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("unsaved changes")));

  // Reopening, typing and closing with Save writes the 'y' at the page start. The page appears
  // once in the recent list even though it was opened twice.
  EXPECT_TRUE(window->openFile(path));
  Type(QStringLiteral("y"));
  ui.answers = {Answer::Save};
  EXPECT_TRUE(window->close());
  EXPECT_EQ(ReadBytes(path).substr(0, 1), "y");
  EXPECT_EQ(window->recentFiles(), QStringList{path});
}

TEST_F(EditorTest, ARecentEntryOpensItsPageAndTheMenuListsTheNewOrderWhenOpenedAgain) {
  const QString first = Open("<p>1</p>");
  const QString second = dir.filePath(QStringLiteral("second.html"));
  WriteBytes(second, "<p>2</p>");
  ASSERT_TRUE(window->openFile(second));
  auto& menu = *window->findChild<QMenu*>(QStringLiteral("menuRecent"));
  EXPECT_TRUE(menu.isEnabled());
  // The menu builds its entries when about to show, so the signal is emitted by hand.
  // actionRecent2 is the second entry: the page opened first.
  emit menu.aboutToShow();
  QPointer<QAction> entry = menu.findChild<QAction*>(QStringLiteral("actionRecent2"));
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->text().endsWith(QDir::toNativeSeparators(first)));
  entry->trigger();
  EXPECT_EQ(window->filePath(), first);
  EXPECT_TRUE(entry);  // not deleted by its own click
  // Reopening the first page moves it to the top. The entries read '&1 ' and '&2 ' followed by the
  // native paths, in the new order.
  emit menu.aboutToShow();
  QStringList texts;
  for (const QAction* action : menu.actions()) texts << action->text();
  EXPECT_EQ(texts, QStringList({QStringLiteral("&1 ") + QDir::toNativeSeparators(first),
                                QStringLiteral("&2 ") + QDir::toNativeSeparators(second)}));
}

TEST_F(EditorTest, PreviewOpensACopyInThePreviewsFolderThatPointsBackToThePage) {
  const QString previews = dir.filePath(QStringLiteral("cache/previews"));
  window->setPreviewFolder(previews);
  const QString path = Open(kPage);
  Type(QStringLiteral("z"));
  // View mode 2 is the preview: the text box turns read-only, and the interaction is asked to open
  // one URL, a local file in the previews folder.
  host().SetViewMode(2);
  EXPECT_EQ(host().ViewMode(), 2);
  EXPECT_TRUE(window->textEdit()->isReadOnly());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].kind, Shown::Kind::OpenUrl);
  const QString copy = QUrl(ui.shown[0].text).toLocalFile();
  EXPECT_EQ(QFileInfo(copy).absolutePath(), QDir(previews).absolutePath());
  // The copy carries a base element that points at the page's folder, with a trailing slash,
  // inserted before <title>. Relative links in the copy therefore resolve against the page's
  // folder; the typed 'z' is in the copy too.
  const std::string base = "<base href=\"" + QUrl::fromLocalFile(dir.path() + QLatin1Char('/')).toEncoded().toStdString() + "\">";
  std::string expected = "z" + kPage;
  expected.insert(expected.find("<title>"), base);
  EXPECT_EQ(ReadBytes(copy), expected);
  // The page's own folder gains no copy: page.html is still its only .html file, hidden files
  // included.
  EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.html")}, QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.html")});
  EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Opening the preview in the browser..."));
  // The status bar moves from the opening message to the opened one only when the browser's answer
  // arrives.
  ui.answerOpenedUrls(true);
  EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Preview opened in the browser."));
  // Mode 1 returns to editing and makes the text box writable again.
  host().SetViewMode(1);
  EXPECT_FALSE(window->textEdit()->isReadOnly());
  ui.answers = {Answer::Discard};
  EXPECT_TRUE(window->closePage());
  EXPECT_TRUE(QFileInfo::exists(copy));  // for a browser that reads it late
}

// No opener at all, or one that starts and then finds no browser: the status bar says so every
// time, a box the first time.
TEST_F(EditorTest, APreviewNoBrowserShowsIsReported) {
  window->setPreviewFolder(dir.filePath(QStringLiteral("previews")));
  Open(kPage);
  // Each round sets whether the opener starts, previews, and then reports that no browser showed
  // the page. The status message repeats every round, but across the three rounds only one warning
  // box is shown.
  for (const bool openerStarts : {false, true, false}) {
    ui.openSucceeds = openerStarts;
    window->preview();
    ui.answerOpenedUrls(false);
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("No web browser could show the preview."));
  }
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].icon, wizard::MessageIcon::Warning);
}

// The desktop's opener as the real seam runs it: its exit status says whether a browser showed
// the address (xdg-open ends with 3 when it finds none).
TEST(OpenerExitStatus, TellsWhetherTheBrowserShowedTheAddress) {
  QTemporaryDir bin;
  const QByteArray path = qgetenv("PATH");
  // For each exit status, a small xdg-open script placed first on PATH exits with that status.
  // Status 3 must come back as not shown, and 0 as shown.
  for (const int status : {3, 0}) {
    const QString opener = bin.filePath(QStringLiteral("xdg-open"));
    QFile::remove(opener);
    WriteBytes(opener, "#!/bin/sh\nexit " + std::to_string(status) + "\n");
    QFile::setPermissions(opener, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    QObject context;
    wizard::QtUserInteraction ui;
    std::optional<bool> shown;
    // The result comes back through a callback, so the loop pumps events until `shown` is set.
    // That takes at most 500 rounds of up to 10 ms of events plus a 5 ms sleep, about 7.5 s.
    EXPECT_TRUE(ui.openUrlChecked(QUrl(QStringLiteral("file:///nowhere.html")), &context, [&](bool s) { shown = s; }));
    for (int i = 0; i < 500 && !shown; ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(5);
    }
    // PATH is restored before the assertions, so a failure cannot leave the script ahead of the
    // real opener for later tests.
    qputenv("PATH", path);
    ASSERT_TRUE(shown.has_value()) << status;
    EXPECT_EQ(*shown, status == 0);
  }
}

TEST(PreviewFolder, RemovesOnlyPreviewsOlderThanADay) {
  QTemporaryDir dir;
  // Writes a one-byte file and moves its modification time the given number of hours into the
  // past.
  const auto file = [&](const QString& name, int hoursOld) {
    const QString path = dir.filePath(name);
    WriteBytes(path, "x");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    EXPECT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600 * hoursOld), QFileDevice::FileModificationTime));
    return path;
  };
  const QString old = file(QStringLiteral("vendix-preview-old.html"), 25);
  const QString recent = file(QStringLiteral("vendix-preview-new.html"), 23);
  const QString other = file(QStringLiteral("notes.html"), 48);
  // With a 24-hour limit, the 25-hour preview is removed and the 23-hour one stays. The 48-hour
  // file stays as well, because its name lacks the vendix-preview- prefix.
  PreviewFolder(dir.path()).RemoveOlderThan(std::chrono::hours(24));
  EXPECT_FALSE(QFileInfo::exists(old));
  EXPECT_TRUE(QFileInfo::exists(recent));
  EXPECT_TRUE(QFileInfo::exists(other));
}

TEST(PreviewFolder, TheBaseGoesFirstInTheHead) {
  const std::string url = "file:///site/";
  // Each pair holds a page and its expected result. The base goes right after a head tag of any
  // case and with attributes, or else after <html>, or else at the start after a byte-order mark.
  // A base element already in the head, before or after the title, leaves the page unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"<HTML><Head lang=en><title>", "<HTML><Head lang=en><base href=\"file:///site/\"><title>"},
      {"<html><body>x", "<html><base href=\"file:///site/\"><body>x"},
      {"\xEF\xBB\xBF<p>x", "\xEF\xBB\xBF<base href=\"file:///site/\"><p>x"},
      {"<head><base href=\"http://a/\">", "<head><base href=\"http://a/\">"},  // the page's own base stays
      {"<head><title>t</title><BASE HREF=\"../\">", "<head><title>t</title><BASE HREF=\"../\">"},
      {"<head><basefont size=3>", "<head><base href=\"file:///site/\"><basefont size=3>"},  // not a base
  };
  for (const auto& [page, expected] : cases) EXPECT_EQ(WithBaseHref(page, url), expected) << page;
}

TEST_F(EditorTest, RefusesAPageInAnEncodingItCannotWrite) {
  const QString path = dir.filePath(QStringLiteral("sjis.html"));
  WriteBytes(path, "<meta charset=\"shift_jis\"><p>x</p>");
  // The page declares shift_jis, which the editor cannot write back. Opening fails with one
  // message that names the encoding, and no page stays open.
  EXPECT_FALSE(window->openFile(path));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("shift_jis")));
  EXPECT_FALSE(window->hasPage());
}

TEST_F(EditorTest, AnEmptyPageIsShownOpen) {
  // An empty file still counts as an open page: the text box is enabled and has no placeholder.
  // The 'No page is open.' placeholder appears only after the page is closed.
  Open("");
  EXPECT_TRUE(window->hasPage());
  EXPECT_TRUE(window->textEdit()->isEnabled());
  EXPECT_TRUE(window->textEdit()->placeholderText().isEmpty());
  ASSERT_TRUE(window->closePage());
  EXPECT_TRUE(window->textEdit()->placeholderText().startsWith(QStringLiteral("No page is open.")));
}

TEST_F(EditorTest, AFileWithNulBytesOpensOnlyWhenTheUserSaysSo) {
  // Sixteen bytes with NULs among them. The length is passed explicitly because the literal's
  // first NUL would otherwise end the string.
  const std::string picture("GIF89a\x01\0\x01\0\x80\0\0<p>", 16);
  const QString path = dir.filePath(QStringLiteral("picture.html"));
  WriteBytes(path, picture);
  // The first open is answered Cancel and fails. The second is answered OpenAnyway, and pageBytes
  // then gives the file back unchanged, NULs included.
  ui.answers = {Answer::Cancel, Answer::OpenAnyway};
  EXPECT_FALSE(window->openFile(path));
  EXPECT_FALSE(window->hasPage());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("picture.html does not look like a page")));
  EXPECT_TRUE(ui.shown[0].text.endsWith(QStringLiteral("Open it anyway?")));
  EXPECT_EQ(ui.shown[0].buttons, (QList<Answer>{Answer::Cancel, Answer::OpenAnyway}));
  ASSERT_TRUE(window->openFile(path));
  EXPECT_EQ(window->pageBytes(), picture);
}

TEST_F(EditorTest, ALargePageSaysItIsOpeningUnderABusyCursor) {
  const QString large = dir.filePath(QStringLiteral("shop.html"));
  QFile file(large);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file is grown to exactly kLargePage bytes, which the status message must show as 5 MB.
  ASSERT_TRUE(file.resize(OpeningNotice::kLargePage));
  file.close();
  const QString small = Open("<p>shop</p>");
  for (const QString& page : {large, small}) {
    // For the large page, show() sets a wait cursor and an opening message. For the small page it
    // leaves both the cursor and the earlier status alone. hide() must clear the override cursor
    // in both cases.
    OpeningNotice notice(*window, page);
    window->report(QStringLiteral("before"));
    notice.show();
    const bool busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    EXPECT_EQ(busy, page == large);
    EXPECT_EQ(window->statusBar()->currentMessage(),
              page == large ? QStringLiteral("Opening shop.html (5 MB)\u2026") : QStringLiteral("before"));
    notice.hide();
    EXPECT_FALSE(QApplication::overrideCursor());
  }
}

TEST_F(EditorTest, CommandBarsAddAPopupAndAToolbarWithButtons) {
  Open(kPage);
  // A button added to the popup is triggered through its action, which must run the click handler
  // exactly once.
  const CommandBarHandle popup = host().AddMenuPopup("Tools2", true);
  const CommandBarHandle entry = host().AddButton(popup, {"Entry", "Tip", 2, 0, 0, {}}, false);
  int clicks = 0;
  host().SetClickHandler(entry, [&] { ++clicks; });
  host().buttonAction(entry)->trigger();
  EXPECT_EQ(clicks, 1);
  // FindToolbar finds nothing before the toolbar exists and matches names in any case, so 'bar'
  // finds 'Bar'. The new toolbar starts hidden until SetToolbarVisible shows it.
  EXPECT_FALSE(host().FindToolbar("Bar"));
  const CommandBarHandle bar = host().AddToolbar("Bar", true);
  EXPECT_EQ(host().FindToolbar("bar"), bar);
  EXPECT_TRUE(window->findChild<QToolBar*>(QStringLiteral("Bar"))->isHidden());
  host().SetToolbarVisible(bar, true);
  EXPECT_FALSE(window->findChild<QToolBar*>(QStringLiteral("Bar"))->isHidden());
  // A button with kVendixWizardFace gets a non-null icon, while FaceIcon(1) gives a null one.
  const CommandBarHandle button = host().AddButton(bar, {"Wizard", "", 0, kVendixWizardFace, 80, {}}, true);
  EXPECT_FALSE(host().buttonAction(button)->icon().isNull());
  EXPECT_FALSE(FaceIcon(kVendixWizardFace).isNull());
  EXPECT_TRUE(FaceIcon(1).isNull());
}

// An edit near the top and one near the bottom, with an edit in the middle typed and undone:
// a save writes the two edits and leaves every byte between them as it was.
struct TwoEditsCase {
  const char* name;
  std::string bytes;  // with "TOP" and "END" where the edits go and "MID" between them
  // The bytes a save must write: '1' before TOP, '2' plus the page's line end before END, and MID
  // untouched.
  std::string expected;
};

// Makes gtest print the case's name instead of its raw bytes.
void PrintTo(const TwoEditsCase& c, std::ostream* out) { *out << c.name; }

class TwoDistantEdits : public EditorTest, public ::testing::WithParamInterface<TwoEditsCase> {};

TEST_P(TwoDistantEdits, WriteOnlyTheEditedBytes) {
  const TwoEditsCase& c = GetParam();
  const QString path = Open(c.bytes);
  const auto typeAt = [this](const QString& at, const QString& text) {
    CursorAt(at);
    Type(text);
  };
  typeAt(QStringLiteral("TOP"), QStringLiteral("1"));
  // The '2\n' typed here adds a line, whose end must be written as the page's own: CR LF in the
  // windows-1252 and mixed cases, LF in the UTF-8 one.
  typeAt(QStringLiteral("END"), QStringLiteral("2\n"));
  typeAt(QStringLiteral("MID"), QStringLiteral("x"));
  // Undo, redo, undo leaves the 'x' at MID taken back. Only the two distant edits remain, and
  // every byte between them, undecodable ones included, must come out as it was.
  window->textEdit()->undo();
  window->textEdit()->redo();
  window->textEdit()->undo();
  EXPECT_EQ(window->pageBytes(), c.expected);
  ASSERT_TRUE(window->save());
  EXPECT_EQ(ReadBytes(path), c.expected);
  // After a save the bytes written are the page the next edits start from.
  typeAt(QStringLiteral("MID"), QStringLiteral("3"));
  std::string again = c.expected;
  again.insert(again.find("MID"), "3");
  EXPECT_EQ(window->pageBytes(), again);
}

// The case name passed to the last argument becomes the test's name. The windows-1252 page has
// bytes above 127, the UTF-8 page has invalid sequences, and the last page mixes CR LF, LF and CR.
INSTANTIATE_TEST_SUITE_P(
    Pages, TwoDistantEdits,
    ::testing::Values(
        TwoEditsCase{"Windows1252", "<meta charset=\"windows-1252\">TOP\r\nCaf\xE9 \x93q\x94\r\nMID\r\n\xA3 5\r\nEND\r\n",
                     "<meta charset=\"windows-1252\">1TOP\r\nCaf\xE9 \x93q\x94\r\nMID\r\n\xA3 5\r\n2\r\nEND\r\n"},
        TwoEditsCase{"InvalidUtf8", "<meta charset=utf-8>TOP\n<p>\xFF\xC3</p>\nMID\n\xE9t\xE9\nEND",
                     "<meta charset=utf-8>1TOP\n<p>\xFF\xC3</p>\nMID\n\xE9t\xE9\n2\nEND"},
        // Most lines end in CR LF: the new line end between "2" and "END" does too.
        TwoEditsCase{"MixedLineEnds", "TOP\r\na\nb\rMID\r\nc\r\nEND\n", "1TOP\r\na\nb\rMID\r\nc\r\n2\r\nEND\n"}),
    [](const ::testing::TestParamInfo<TwoEditsCase>& info) { return std::string(info.param.name); });

struct ManyEditsCase {
  const char* name;
  std::string line;  // one of the page's lines, "qqq" where Replace All puts "zz"
  int lfEvery = 0;   // every so many lines ends in LF alone, the others in CR LF
};

// Makes gtest print the case's name instead of the repeated line.
void PrintTo(const ManyEditsCase& c, std::ostream* out) { *out << c.name; }

class ManyEdits : public EditorTest, public ::testing::WithParamInterface<ManyEditsCase> {};

// However many places Replace All changes, a save writes those and copies every byte between.
TEST_P(ManyEdits, ReplaceAllWritesOnlyTheReplacedBytes) {
  const ManyEditsCase& c = GetParam();
  std::string page = "<meta charset=utf-8>\r\n";
  for (int i = 0; i < 5000; ++i) page += c.line + (c.lfEvery && i % c.lfEvery == 0 ? "\n" : "\r\n");
  const QString path = Open(page);
  // Kept so the test can check that Replace All neither adds nor drops a line.
  const int lines = window->textEdit()->blockCount();
  FindBar* bar = Bar();
  bar->setState({QStringLiteral("qqq"), QStringLiteral("zz"), true, false});
  // Replace All must report 5000 replacements, one per line.
  EXPECT_EQ(bar->replaceAll(), 5000);
  // Builds the expected bytes by replacing every 'qqq' in the original, resuming each search at
  // the replacement.
  std::string expected = page;
  for (std::size_t at = expected.find("qqq"); at != std::string::npos; at = expected.find("qqq", at))
    expected.replace(at, 3, "zz");
  EXPECT_EQ(window->pageBytes(), expected);
  EXPECT_EQ(window->textEdit()->blockCount(), lines);
  ASSERT_TRUE(window->save());
  EXPECT_EQ(ReadBytes(path), expected);
  // After the save, the status bar names the saved path with native separators.
  EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Saved ") + QDir::toNativeSeparators(path));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ManyEdits,
    ::testing::Values(ManyEditsCase{"MixedLineEnds", "<p>qqq</p>", 50},
                      ManyEditsCase{"InvalidUtf8", "<p>caf\xE9 qqq \xFF</p>"},
                      // The text box breaks lines at these, unless the page keeps them as characters.
                      ManyEditsCase{"ParagraphSeparatorAndFrameMarks", "<p>a\xE2\x80\xA9qqq\xEF\xB7\x90</p>", 7}),
    [](const ::testing::TestParamInfo<ManyEditsCase>& info) { return std::string(info.param.name); });

TEST_F(EditorTest, ALargePasteKeepsTheBytesAroundIt) {
  // The page puts an invalid UTF-8 byte and an LF before TOP, 100000 letters between TOP and END,
  // and CR LF at the end. The bytes before, between and after two far-apart edits are all checked.
  const std::string page = "<p>\xFF</p>\nTOP\n" + std::string(100000, 'a') + "\nEND\r\n";
  Open(page);
  QString pasted;
  // 20000 list lines are typed at END in one go, then '1' at TOP. Two undos must give back the
  // original bytes exactly.
  for (int i = 0; i < 20000; ++i) pasted += QStringLiteral("<li>line %1</li>\n").arg(i);
  CursorAt(QStringLiteral("END"));
  Type(pasted);
  CursorAt(QStringLiteral("TOP"));
  Type(QStringLiteral("1"));
  std::string expected = page;
  expected.insert(expected.find("END"), pasted.toStdString());
  expected.insert(expected.find("TOP"), "1");
  EXPECT_EQ(window->pageBytes(), expected);
  window->textEdit()->undo();
  window->textEdit()->undo();
  EXPECT_EQ(window->pageBytes(), page);
}

// The platform appends a display name to every window title; the editor's boxes carry their own.
TEST_F(EditorTest, BoxTitlesGetNothingAppendedAndTheWindowNamesTheEditor) {
  // After NameApplication the display name equals the application name. The title is the editor's
  // name alone with no page open, and 'page.html[*] - ' is put before it once a page is open.
  NameApplication();
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
  EXPECT_EQ(window->windowTitle(), EditorName());
  Open("<p>x</p>");
  EXPECT_EQ(window->windowTitle(), QStringLiteral("page.html[*] - ") + EditorName());
  // Opening a missing file fails with one message, titled with the editor's name.
  EXPECT_FALSE(window->openFile(dir.filePath(QStringLiteral("missing.html"))));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, EditorName());
}

// The colour of the character at `position` of line `block`, invalid where it has none.
QColor ColourAt(const QTextDocument& document, int block, int position) {
  // Scans the block's format ranges and returns the colour of the first whose half-open span,
  // start to start plus length, holds the position.
  for (const QTextLayout::FormatRange& range : document.findBlockByNumber(block).layout()->formats())
    if (position >= range.start && position < range.start + range.length) return range.format.foreground().color();
  return QColor();
}

TEST(HtmlHighlighter, ColoursTagsAttributesStringsCommentsAndReferences) {
  QPlainTextEdit edit(QStringLiteral("<a href=\"x\">&amp; <!-- c\nd --> t"));
  HtmlHighlighter highlighter(edit);
  // Showing and repainting the text box lets the lines be laid out and coloured before their
  // formats are read.
  edit.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
  edit.viewport()->repaint();
  const QTextDocument& document = *edit.document();
  using Kind = HtmlHighlighter::Kind;
  // Offsets in the first line: 0 is the '<', 3 is inside href, 9 is the quoted value and 12 is the
  // '&' of the reference.
  EXPECT_EQ(ColourAt(document, 0, 0), highlighter.format(Kind::Tag).foreground().color());
  EXPECT_EQ(ColourAt(document, 0, 3), highlighter.format(Kind::Attribute).foreground().color());
  EXPECT_EQ(ColourAt(document, 0, 9), highlighter.format(Kind::String).foreground().color());
  EXPECT_EQ(ColourAt(document, 0, 12), highlighter.format(Kind::Entity).foreground().color());
  EXPECT_EQ(ColourAt(document, 1, 0), highlighter.format(Kind::Comment).foreground().color());  // the comment goes on
  // Position 5 of the second line is the space after '-->', which has no colour once the comment
  // has closed.
  EXPECT_FALSE(ColourAt(document, 1, 5).isValid());
}

// Lines are coloured as they come into view, each from what the lines above leave open, also
// after an edit far above them.
TEST(HtmlHighlighter, ColoursWhatComesIntoViewFromTheLinesAbove) {
  QStringList lines;
  for (int i = 0; i < 3000; ++i) lines << QStringLiteral("<p>line %1</p>").arg(i);
  lines[1000] = QStringLiteral("<!-- a comment opens");
  lines[2900] = QStringLiteral("and closes -->");
  QPlainTextEdit edit(lines.join(u'\n'));
  edit.setLineWrapMode(QPlainTextEdit::NoWrap);
  HtmlHighlighter highlighter(edit);
  edit.resize(400, 300);
  edit.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
  edit.viewport()->repaint();
  QTextDocument& document = *edit.document();
  const QColor tag = highlighter.format(HtmlHighlighter::Kind::Tag).foreground().color();
  const QColor comment = highlighter.format(HtmlHighlighter::Kind::Comment).foreground().color();
  EXPECT_EQ(ColourAt(document, 0, 0), tag);
  EXPECT_TRUE(document.findBlockByNumber(2000).layout()->formats().isEmpty()) << "a line never seen is not coloured";

  // Moves the cursor to a line, centres it and repaints, so the lines now in view get coloured.
  const auto showLine = [&](int number) {
    QTextCursor cursor(document.findBlockByNumber(number));
    edit.setTextCursor(cursor);
    edit.centerCursor();
    edit.viewport()->repaint();
  };
  showLine(2000);
  EXPECT_EQ(ColourAt(document, 2000, 0), comment);

  // Closing the comment above turns the line below back into tags once it is seen again.
  QTextCursor(document.findBlockByNumber(1500)).insertText(QStringLiteral("-->"));
  showLine(2000);
  EXPECT_EQ(ColourAt(document, 2000, 0), tag);
  // Undone, the comment runs on again.
  edit.undo();
  showLine(2000);
  EXPECT_EQ(ColourAt(document, 2000, 0), comment);
  showLine(2950);
  EXPECT_EQ(ColourAt(document, 2950, 0), tag);
}

}  // namespace
}  // namespace vendix::editor
