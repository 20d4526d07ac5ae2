// Unsaved edits kept through a crash in the user's state folder, offered when the page opens.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <QWindow>
#include <algorithm>

#include "editor/recovery_file.h"
#include "editor/tests/editor_fixture.h"

namespace vendix::editor {
namespace {

using wizard::Answer;

// A Windows-1252 page with CR LF line ends: what comes back must be in both.
const std::string kPage = "<meta charset=\"windows-1252\">\r\n<p>caf\xE9</p>\r\n";

class RecoveryTest : public EditorFixture {
 protected:
  RecoveryJournal& Journal() { return *window->findChild<RecoveryJournal*>(); }
  // The page's recovery files, of every editor.
  QStringList Kept(const QString& page) {
    QStringList files;
    for (const std::filesystem::path& file : RecoveryFilesFor(page)) files << QString::fromStdString(file.string());
    return files;
  }
  // The edits kept of the page, the newest first.
  std::vector<RecoveryRecord> Records(const QString& page) {
    std::vector<RecoveryRecord> records;
    for (const QString& file : Kept(page))
      if (auto record = ParseRecovery(ReadBytes(file))) records.push_back(std::move(*record));
    std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.written > b.written; });
    return records;
  }
  // A whole record: the file is replaced at once, but a reader must not take a half-written one.
  bool HasRecord(const QString& page, std::size_t count = 1) { return Records(page).size() >= count; }
  // Waits for the recovery file as the timers write it, here or in another process.
  bool WaitForRecovery(const QString& page, int milliseconds = 5000, std::size_t count = 1) {
    const QDeadlineTimer deadline(milliseconds);
    while (!HasRecord(page, count) && !deadline.hasExpired()) {
      QCoreApplication::processEvents();
      QThread::msleep(5);
    }
    return HasRecord(page, count);
  }
  QDir Folder() const { return QDir(QString::fromStdString(RecoveryFolder().string())); }
  // The pages never saved that are kept, by their files' names.
  QStringList Untitled(const QString& extension = QStringLiteral("recovery")) const {
    return Folder().entryList({QStringLiteral("untitled-*.") + extension}, QDir::Files);
  }
  std::string UntitledBytes() {
    const QStringList files = Untitled();
    if (files.size() != 1) return {};
    const auto record = ParseRecovery(ReadBytes(Folder().filePath(files[0])));
    return record ? record->bytes : std::string();
  }
  // A blank new page with `typed` (UTF-8) where File > New puts the cursor.
  static std::string NewPageWith(const std::string& typed) {
    std::string bytes = PageDocument::NewPage().bytes();
    return bytes.insert(bytes.find("<body>\n") + 7, typed);
  }
  QProcessEnvironment ProgramEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), dir.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("VENDIX_EDITOR_ADDIN_PATH"), dir.filePath(QStringLiteral("no-addins")));
    // Not a first start, which would show the preview: a killed editor would leave the engine's
    // processes behind.
    QSettings(dir.filePath(QStringLiteral("config/Vendix/vendix-editor.conf")), QSettings::IniFormat)
        .setValue(QStringLiteral("PreviewOpen"), false);
    return environment;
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
  ASSERT_EQ(Kept(path).size(), 1);
  EXPECT_TRUE(Kept(path)[0].startsWith(dir.filePath(QStringLiteral("state/Vendix/vendix-editor/recovery/"))));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // page.html, editor.ini
  const std::string expected = window->pageBytes();
  EXPECT_EQ(Records(path)[0].bytes, expected);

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
  EXPECT_TRUE(Kept(path).isEmpty());  // a clean save removes it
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
  EXPECT_EQ(Kept(path).size(), 1);
  ASSERT_TRUE(window->openFile(path));
  EXPECT_EQ(window->pageBytes(), kPage);
  EXPECT_TRUE(Kept(path).isEmpty());
}

TEST_F(RecoveryTest, ClosingOrUndoingToTheSavedTextRemovesTheRecoveryFile) {
  const QString path = Open(kPage);
  Type(QStringLiteral("x"));
  ASSERT_TRUE(Journal().writeNow());
  window->textEdit()->undo();
  EXPECT_TRUE(Kept(path).isEmpty());
  Type(QStringLiteral("y"));
  ASSERT_TRUE(Journal().writeNow());
  ui.answers = {Answer::Discard};
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(Kept(path).isEmpty());
  EXPECT_TRUE(Folder().entryList(QDir::Files).isEmpty());  // the lock file too
  EXPECT_EQ(ReadBytes(path), kPage);
}

// The real program, killed with SIGKILL after it typed into the page and kept the edit.
TEST_F(RecoveryTest, EditsSurviveKillingTheProgram) {
  const QString path = Open(kPage);
  window.reset();
  window = NewWindow();
  QProcess editor;
  editor.setProcessEnvironment(ProgramEnvironment());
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

// Two editors on one page, the other one the real program: each keeps its own edits, neither
// offers or deletes the other's while it runs, and what a killed one kept is offered after.
TEST_F(RecoveryTest, TwoEditorsOnOnePageKeepTheirOwnEdits) {
  const QString path = Open(kPage);
  window.reset();
  window = NewWindow();
  QProcess other;
  other.setProcessEnvironment(ProgramEnvironment());
  other.start(QStringLiteral(VENDIX_EDITOR_PROGRAM), {QStringLiteral("--type"), QStringLiteral("other "), path});
  ASSERT_TRUE(other.waitForStarted());
  ASSERT_TRUE(WaitForRecovery(path, 20'000)) << other.readAllStandardError().toStdString();
  const std::string othersEdits = Records(path)[0].bytes;

  ui.answers = {Answer::Cancel, Answer::OpenAnyway};
  EXPECT_FALSE(window->openFile(path));
  ASSERT_TRUE(window->openFile(path));
  ASSERT_EQ(ui.shown.size(), 2u);  // the other editor's edits are not offered while it runs
  EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral(" is open in another Vendix editor: changes made there are not shown here.")));
  EXPECT_EQ(ui.shown[0].buttons, (QList<Answer>{Answer::Cancel, Answer::OpenAnyway}));
  EXPECT_EQ(window->pageBytes(), kPage);
  Type(QStringLiteral("mine "));
  ASSERT_TRUE(Journal().writeNow());
  EXPECT_EQ(Records(path).size(), 2u);
  ASSERT_TRUE(window->save());
  ASSERT_EQ(Records(path).size(), 1u);  // the save removed this editor's own only
  EXPECT_EQ(Records(path)[0].bytes, othersEdits);

  other.kill();  // SIGKILL: nothing runs after it
  ASSERT_TRUE(other.waitForFinished());
  ASSERT_TRUE(window->closePage());
  ui.clear();
  ui.answers = {Answer::Yes};
  ASSERT_TRUE(window->openFile(path));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("kept when the editor stopped")));
  EXPECT_TRUE(ui.shown[0].text.section(QLatin1Char('\n'), 3, 3).endsWith(QStringLiteral("(newer)")))
      << ui.shown[0].text.toStdString();  // the page, saved after the edits were kept
  EXPECT_EQ(window->pageBytes(), othersEdits);
  ASSERT_TRUE(window->save());
  EXPECT_TRUE(Kept(path).isEmpty());
}

TEST_F(RecoveryTest, APageNeverSavedIsKeptAndOfferedOnceItsEditorIsGone) {
  ASSERT_TRUE(window->newPage());
  Journal().setDelays(20, 60'000);
  Type(QStringLiteral("<h1>Caf\u00E9 \u20AC</h1>\n"));
  const std::string expected = NewPageWith("<h1>Caf\xC3\xA9 \xE2\x82\xAC</h1>\n");
  const QDeadlineTimer deadline(5000);
  while (UntitledBytes().empty() && !deadline.hasExpired()) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  ASSERT_EQ(UntitledBytes(), expected);

  // A second editor while the first runs: not its to offer.
  auto other = NewWindow();
  EXPECT_FALSE(OfferUntitledRecovery(*other));
  EXPECT_TRUE(ui.shown.empty());

  window.reset();  // a crash: gone without closing
  ui.answers = {Answer::No, Answer::Yes};
  EXPECT_FALSE(OfferUntitledRecovery(*other, dir.filePath(QStringLiteral("shop.html"))));
  EXPECT_EQ(Untitled().size(), 1);  // kept for later
  ASSERT_TRUE(OfferUntitledRecovery(*other));
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("First line: <h1>Caf\u00E9 \u20AC</h1>"))) << ui.shown[0].text.toStdString();
  EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("shop.html is not opened")));
  EXPECT_TRUE(other->hasPage());
  EXPECT_TRUE(other->filePath().isEmpty());
  EXPECT_TRUE(other->isModified());
  EXPECT_EQ(other->pageBytes(), expected);

  // A clean save gives it a name and removes what was kept.
  const QString path = dir.filePath(QStringLiteral("new.html"));
  ui.chosenFiles.push_back({path});
  ASSERT_TRUE(other->save());
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_TRUE(Untitled().isEmpty());
  EXPECT_TRUE(Untitled(QStringLiteral("lock")).isEmpty());
}

TEST_F(RecoveryTest, APageNeverSavedIsDeletedByDiscardOrByClosingWithoutSaving) {
  for (const bool crash : {true, false}) {
    window = NewWindow();
    ASSERT_TRUE(window->newPage());
    Type(QStringLiteral("x"));
    ASSERT_TRUE(Journal().writeNow());
    ASSERT_EQ(Untitled().size(), 1);
    if (crash) {
      window.reset();
      window = NewWindow();
      ui.answers = {Answer::Discard};
      EXPECT_FALSE(OfferUntitledRecovery(*window));
    } else {
      ui.answers = {Answer::Discard};  // the page's unsaved changes
      EXPECT_TRUE(window->close());
    }
    EXPECT_TRUE(Untitled().isEmpty()) << crash;
    EXPECT_TRUE(Untitled(QStringLiteral("lock")).isEmpty()) << crash;
  }
}

// At the start the window is shown just before the questions: they wait until it is placed, to
// be centred on it. After a recovery the cursor is where the recovered edits end, in view.
TEST_F(RecoveryTest, RecoveryAsksOverThePlacedWindowAndLeavesTheCursorWhereTheEditsEnd) {
  std::string lines;
  for (int i = 1; i <= 200; ++i) lines += "<p>" + std::to_string(i) + "</p>\n";
  const QString path = Open(lines);
  CursorAt(QStringLiteral("</p>\n<p>151<"));
  Type(QStringLiteral(" more"));
  ASSERT_TRUE(Journal().writeNow());
  window.reset();
  window = NewWindow();
  ASSERT_TRUE(window->newPage());
  Type(QStringLiteral("<h1>Caf\u00E9</h1>"));
  ASSERT_TRUE(Journal().writeNow());
  window.reset();

  for (const bool untitled : {true, false}) {
    window = NewWindow();
    window->show();
    ui.answers = {Answer::Yes};
    ASSERT_TRUE(untitled ? OfferUntitledRecovery(*window) : window->openFile(path));
    EXPECT_TRUE(window->windowHandle()->isExposed()) << untitled;
    EXPECT_EQ(Status().section(QStringLiteral(" | "), 0, 0), untitled ? QStringLiteral("Ln 8, Col 14") : QStringLiteral("Ln 150, Col 12"));
    const QRect cursor = window->textEdit()->cursorRect();
    EXPECT_TRUE(window->textEdit()->viewport()->rect().contains(cursor.center())) << untitled;
  }
}

// The real program, started without a page, typing into a new one, killed with SIGKILL.
TEST_F(RecoveryTest, APageNeverSavedSurvivesKillingTheProgram) {
  QProcess editor;
  editor.setProcessEnvironment(ProgramEnvironment());
  editor.start(QStringLiteral(VENDIX_EDITOR_PROGRAM), {QStringLiteral("--type"), QStringLiteral("\u00E9t\u00E9 \u3042\n")});
  ASSERT_TRUE(editor.waitForStarted());
  const std::string expected = NewPageWith("\xC3\xA9t\xC3\xA9 \xE3\x81\x82\n");
  const QDeadlineTimer deadline(20'000);
  while (UntitledBytes() != expected && !deadline.hasExpired()) QThread::msleep(10);
  ASSERT_EQ(UntitledBytes(), expected) << editor.readAllStandardError().toStdString();
  EXPECT_FALSE(OfferUntitledRecovery(*window));  // its editor still runs
  EXPECT_TRUE(ui.shown.empty());
  editor.kill();
  ASSERT_TRUE(editor.waitForFinished());
  EXPECT_EQ(editor.exitStatus(), QProcess::CrashExit);

  ui.answers = {Answer::Yes};
  ASSERT_TRUE(OfferUntitledRecovery(*window));
  EXPECT_EQ(window->pageBytes(), expected);
  EXPECT_TRUE(window->isModified());
}

}  // namespace
}  // namespace vendix::editor
