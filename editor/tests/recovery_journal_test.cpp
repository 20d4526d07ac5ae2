// Which kept edits an editor offers, with the locks and the clock in memory: other editors are
// windows of this process, and a lock taken by the test is an editor that still runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QSet>

#include "editor/recovery_file.h"
#include "editor/tests/editor_fixture.h"

namespace vendix::editor {
namespace {

using wizard::Answer;

const std::string kPage = "<p>shop</p>\n";
const QDateTime kMorning = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);

class RecoveryJournalTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    Journal(*window).useServices(locks, clock);
    page = dir.filePath(QStringLiteral("page.html"));
    WriteBytes(page, kPage);
  }
  static RecoveryJournal& Journal(EditorWindow& editor) { return *editor.findChild<RecoveryJournal*>(); }
  std::unique_ptr<EditorWindow> Editor() {
    auto editor = NewWindow();
    Journal(*editor).useServices(locks, clock);
    return editor;
  }
  // `editor` types `text` and keeps its edits at `at`; the bytes kept.
  std::string KeepEdits(EditorWindow& editor, const QString& text, const QDateTime& at) {
    editor.textEdit()->textCursor().insertText(text);
    clock.now = at;
    EXPECT_TRUE(Journal(editor).writeNow());
    return editor.pageBytes();
  }
  void SavedAt(const QDateTime& at) {
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(at, QFileDevice::FileModificationTime));
  }
  QDir Folder() const { return QDir(QString::fromStdString(RecoveryFolder().string())); }
  QSet<QString> Files(const QString& pattern) const {
    const QStringList names = Folder().entryList({pattern}, QDir::Files);
    return QSet<QString>(names.begin(), names.end());
  }
  // A line of the offer: 2 says when the edits were kept, 3 when the page was saved.
  static bool SaysNewer(const wizard::testing::Shown& shown, int line) {
    return shown.text.section(QLatin1Char('\n'), line, line).endsWith(QStringLiteral("(newer)"));
  }

  FakeRecoveryLocks locks;
  FixedRecoveryClock clock;
  QString page;
};

TEST_F(RecoveryJournalTest, TheNewestKeptEditsComeFirstAndEachOfferSaysWhatIsNewer) {
  auto early = Editor();
  ASSERT_TRUE(early->openFile(page));
  const std::string earlyBytes = KeepEdits(*early, QStringLiteral("early "), kMorning);
  auto late = Editor();
  ui.answers = {Answer::OpenAnyway};  // the page is open in `early`
  ASSERT_TRUE(late->openFile(page));
  KeepEdits(*late, QStringLiteral("late "), kMorning.addSecs(2 * 3600));
  early.reset();  // both stop without closing
  late.reset();
  SavedAt(kMorning.addSecs(3600));

  ui.clear();
  ui.answers = {Answer::Discard, Answer::Yes};
  ASSERT_TRUE(window->openFile(page));
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_TRUE(SaysNewer(ui.shown[0], 2));
  EXPECT_FALSE(SaysNewer(ui.shown[0], 3));
  EXPECT_FALSE(SaysNewer(ui.shown[1], 2));
  EXPECT_TRUE(SaysNewer(ui.shown[1], 3));
  EXPECT_EQ(window->pageBytes(), earlyBytes);
  EXPECT_EQ(RecoveryFilesFor(page).size(), 1u);  // the discarded edits are gone, the recovered ones this editor's
}

TEST_F(RecoveryJournalTest, EditsThePageWasSavedWithAreRemovedWithoutAsking) {
  auto stopped = Editor();
  ASSERT_TRUE(stopped->openFile(page));
  const std::string kept = KeepEdits(*stopped, QStringLiteral("x"), kMorning);
  stopped.reset();
  WriteBytes(page, kept);
  ASSERT_TRUE(window->openFile(page));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_TRUE(RecoveryFilesFor(page).empty());
}

// An editor that took over kept edits holds their lock: no one else offers or deletes them.
TEST_F(RecoveryJournalTest, KeptEditsLockedByAnotherEditorAreNeitherOfferedNorDeleted) {
  for (const bool untitled : {false, true}) {
    SCOPED_TRACE(untitled ? "a page never saved" : "a page");
    window = Editor();
    auto stopped = Editor();
    ASSERT_TRUE(untitled ? stopped->newPage() : stopped->openFile(page));
    KeepEdits(*stopped, QStringLiteral("theirs "), kMorning);
    stopped.reset();
    const QStringList lockFiles = Folder().entryList({QStringLiteral("*.lock")}, QDir::Files);
    ASSERT_EQ(lockFiles.size(), 1);
    auto other = locks.take(RecoveryFolder() / lockFiles[0].toStdString());
    ASSERT_TRUE(other);
    const QSet<QString> kept = Files(QStringLiteral("*.recovery"));
    ASSERT_EQ(kept.size(), 1);

    ui.clear();
    if (untitled) {
      EXPECT_FALSE(OfferUntitledRecovery(*window));
      EXPECT_TRUE(ui.shown.empty());
    } else {
      ui.answers = {Answer::OpenAnyway};
      ASSERT_TRUE(window->openFile(page));
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("is open in another Vendix editor")));
      ASSERT_TRUE(window->closePage());
    }
    EXPECT_EQ(Files(QStringLiteral("*.recovery")), kept);
    EXPECT_TRUE(Folder().exists(lockFiles[0]));

    other.reset();  // that editor stops too
    ui.clear();
    ui.answers = {Answer::Discard};
    if (untitled) {
      EXPECT_FALSE(OfferUntitledRecovery(*window));
    } else {
      ASSERT_TRUE(window->openFile(page));
    }
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(Files(QStringLiteral("*.recovery")).isEmpty());
    if (!untitled) {
      ASSERT_TRUE(window->closePage());
    }
    EXPECT_TRUE(Folder().entryList(QDir::Files).isEmpty());
  }
}

// Lock files of editors that stopped with nothing unsaved go; one an editor holds stays.
TEST_F(RecoveryJournalTest, LockFilesLeftWithoutKeptEditsGo) {
  auto stopped = Editor();
  ASSERT_TRUE(stopped->openFile(page));
  stopped.reset();
  locks.take(RecoveryFolder() / "untitled-gone.lock");
  const auto running = locks.take(RecoveryFolder() / "untitled-running.lock");
  const QSet<QString> before = Files(QStringLiteral("*.lock"));
  ASSERT_EQ(before.size(), 3);

  ASSERT_TRUE(window->openFile(page));
  EXPECT_FALSE(OfferUntitledRecovery(*window));
  EXPECT_TRUE(ui.shown.empty());
  const QSet<QString> after = Files(QStringLiteral("*.lock"));
  EXPECT_EQ(after.size(), 2);  // this editor's own and the running one
  EXPECT_TRUE(after.contains(QStringLiteral("untitled-running.lock")));
  EXPECT_EQ((after & before), QSet<QString>{QStringLiteral("untitled-running.lock")});
}

}  // namespace
}  // namespace vendix::editor
