// Unsaved edits kept through a crash in the user's state folder, offered when the page opens.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "apps/vendix-editor/recovery_file.h"
#include "apps/vendix-editor/tests/editor_fixture.h"

namespace vendix::editor {
namespace {

using wizard::Answer;

// A Windows-1252 page with CR LF line ends: what comes back must be in both.
const std::string kPage = "<meta charset=\"windows-1252\">\r\n<p>caf\xE9</p>\r\n";

class RecoveryTest : public EditorFixture {
 protected:
  RecoveryJournal& Journal() { return *window->findChild<RecoveryJournal*>(); }
  QString RecoveryPath(const QString& page) { return QString::fromStdString(RecoveryFileFor(page).string()); }
  // A whole record: the file is replaced at once, but a reader must not take a half-written one.
  bool HasRecord(const QString& page) { return ParseRecovery(ReadBytes(RecoveryPath(page))).has_value(); }
  // Waits for the recovery file as the timers write it, here or in another process.
  bool WaitForRecovery(const QString& page, int milliseconds = 5000) {
    const QDeadlineTimer deadline(milliseconds);
    while (!HasRecord(page) && !deadline.hasExpired()) {
      QCoreApplication::processEvents();
      QThread::msleep(5);
    }
    return HasRecord(page);
  }
};

TEST(RecoveryFile, KeepsAnyBytesAndRefusesACutRecord) {
  const RecoveryRecord record{QStringLiteral("/shop/caf\u00E9.html"), QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, Qt::UTC),
                              std::string("a\0\r\n\xE9\n\nsize 3\n", 14)};
  const std::string file = FormatRecovery(record);
  const std::optional<RecoveryRecord> read = ParseRecovery(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->page, record.page);
  EXPECT_EQ(read->written, record.written);
  EXPECT_EQ(read->bytes, record.bytes);
  for (const std::size_t cut : {std::size_t{0}, std::size_t{10}, file.size() - 1})
    EXPECT_FALSE(ParseRecovery(std::string_view(file).substr(0, cut))) << cut;
  EXPECT_FALSE(ParseRecovery(file + "x"));
}

TEST_F(RecoveryTest, EditsAreKeptApartFromThePageAfterAPauseAndRecoveredByteForByte) {
  const QString path = Open(kPage);
  Journal().setDelays(20, 60'000);
  CursorAt(QStringLiteral("</p>"));
  Type(QStringLiteral(" cr\u00E8me \u20AC \u3042\nnew line"));
  ASSERT_TRUE(WaitForRecovery(path));
  EXPECT_TRUE(RecoveryPath(path).startsWith(dir.filePath(QStringLiteral("state/Vendix/vendix-editor/recovery/"))));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // page.html, editor.ini
  const std::string expected = window->pageBytes();
  EXPECT_EQ(ParseRecovery(ReadBytes(RecoveryPath(path)))->bytes, expected);

  // A crash: the window goes without closing; the next one opens the page.
  window.reset();
  window = NewWindow();
  ui.answers = {Answer::Yes};
  ASSERT_TRUE(window->openFile(path));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("Unsaved changes kept: ")));
  EXPECT_TRUE(ui.shown[0].text.section(QLatin1Char('\n'), 2, 2).endsWith(QStringLiteral("(newer)")));
  EXPECT_EQ(window->pageBytes(), expected);
  EXPECT_TRUE(window->isModified());
  EXPECT_EQ(ReadBytes(path), kPage);  // the page itself is untouched until saved
  ASSERT_TRUE(window->save());
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_FALSE(QFileInfo::exists(RecoveryPath(path)));  // a clean save removes it
}

TEST_F(RecoveryTest, TheOfferCanDeleteTheEditsOrLeaveThePageClosed) {
  const QString path = Open(kPage);
  Type(QStringLiteral("x"));
  ASSERT_TRUE(Journal().writeNow());
  window.reset();
  window = NewWindow();
  ui.answers = {Answer::Cancel, Answer::Discard};
  EXPECT_FALSE(window->openFile(path));
  EXPECT_FALSE(window->hasPage());
  EXPECT_TRUE(QFileInfo::exists(RecoveryPath(path)));
  ASSERT_TRUE(window->openFile(path));
  EXPECT_EQ(window->pageBytes(), kPage);
  EXPECT_FALSE(QFileInfo::exists(RecoveryPath(path)));
}

TEST_F(RecoveryTest, ClosingOrUndoingToTheSavedTextRemovesTheRecoveryFile) {
  const QString path = Open(kPage);
  Type(QStringLiteral("x"));
  ASSERT_TRUE(Journal().writeNow());
  window->textEdit()->undo();
  EXPECT_FALSE(QFileInfo::exists(RecoveryPath(path)));
  Type(QStringLiteral("y"));
  ASSERT_TRUE(Journal().writeNow());
  ui.answers = {Answer::Discard};
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(QFileInfo::exists(RecoveryPath(path)));
  EXPECT_EQ(ReadBytes(path), kPage);
}

// The real program, killed with SIGKILL after it typed into the page and kept the edit.
TEST_F(RecoveryTest, EditsSurviveKillingTheProgram) {
  const QString path = Open(kPage);
  window.reset();
  window = NewWindow();
  QProcess editor;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_STATE_HOME"), dir.filePath(QStringLiteral("state")));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("VENDIX_EDITOR_ADDIN_PATH"), dir.filePath(QStringLiteral("no-addins")));
  editor.setProcessEnvironment(environment);
  editor.start(QStringLiteral(VENDIX_EDITOR_PROGRAM), {QStringLiteral("--type"), QStringLiteral("\u00E9t\u00E9 \u3042\n"), path});
  ASSERT_TRUE(editor.waitForStarted());
  ASSERT_TRUE(WaitForRecovery(path, 20'000)) << editor.readAllStandardError().toStdString();
  editor.kill();  // SIGKILL: nothing runs after it
  ASSERT_TRUE(editor.waitForFinished());
  EXPECT_EQ(editor.exitStatus(), QProcess::CrashExit);

  ui.answers = {Answer::Yes};
  ASSERT_TRUE(window->openFile(path));
  // What the user would have saved: typed at the start, in the page's encoding and line ends.
  EXPECT_EQ(window->pageBytes(), "\xE9t\xE9 &#12354;\r\n" + kPage);
  ASSERT_TRUE(window->save());
  EXPECT_EQ(ReadBytes(path), "\xE9t\xE9 &#12354;\r\n" + kPage);
}

}  // namespace
}  // namespace vendix::editor
