// The window title names the page's folder while another editor has a page of the same name.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>

#include "editor/page_title.h"
#include "editor/recovery_file.h"
#include "editor/recovery_lock.h"
#include "editor/tests/editor_fixture.h"

namespace vendix::editor {
namespace {

TEST(PageTitle, NamesAsMuchOfTheFolderAsTellsThePagesApart) {
  struct Case {
    const char* page;
    QStringList others;
    const char* folder;
  };
  // Each case gives a page, the pages other editors have open and the folder part the title adds.
  // The part is empty when no other page shares the name or the other is the same page. Otherwise
  // it is the shortest run of trailing folders that tells the page apart from every other,
  // reaching the root as '/old' or '/'.
  const Case cases[] = {
      {"/site/old/shop.html", {}, ""},
      {"/site/old/shop.html", {"/site/new/cart.html"}, ""},
      {"/site/old/shop.html", {"/site/old/shop.html"}, ""},  // the same page, in two editors
      {"/site/old/shop.html", {"/site/new/shop.html"}, "old"},
      {"/a/old/shop.html", {"/b/old/shop.html"}, "a/old"},
      {"/a/old/shop.html", {"/b/new/shop.html", "/c/old/shop.html"}, "a/old"},
      {"/old/shop.html", {"/a/old/shop.html"}, "/old"},
      {"/shop.html", {"/a/shop.html"}, "/"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DistinguishingFolder(QString::fromUtf8(c.page), c.others), QString::fromUtf8(c.folder)) << c.page;
}

class PageTitleTest : public EditorFixture {
 protected:
  // Creates the folder under the temporary directory and writes a small shop.html in it, so every
  // page returned shares one name.
  QString Page(const QString& folder) {
    QDir(dir.path()).mkpath(folder);
    const QString path = dir.filePath(folder + QStringLiteral("/shop.html"));
    WriteBytes(path, "<p>shop</p>\n");
    return path;
  }
};

TEST_F(PageTitleTest, TwoWindowsOnPagesOfOneNameShowTheirFoldersUntilOneCloses) {
  ASSERT_TRUE(window->openFile(Page(QStringLiteral("old"))));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("shop.html[*] - Vendix Page Editor"));
  // A second window on another shop.html adds each window's folder to both titles. Once it closes
  // its page, the first title drops its folder.
  const std::unique_ptr<EditorWindow> other = NewWindow();
  ASSERT_TRUE(other->openFile(Page(QStringLiteral("new"))));
  EXPECT_EQ(other->windowTitle(), QStringLiteral("shop.html[*] - new - Vendix Page Editor"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("shop.html[*] - old - Vendix Page Editor"));
  ASSERT_TRUE(other->closePage());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("shop.html[*] - Vendix Page Editor"));
}

TEST_F(PageTitleTest, AnotherRunningEditorNamesItsPageInItsLock) {
  FakeRecoveryLocks locks;
  const SystemRecoveryClock clock;
  // The journal uses FakeRecoveryLocks and the system clock, so the test can take a lock itself.
  window->findChild<RecoveryJournal*>()->useServices(locks, clock);
  // Another editor holds a lock naming its page; one that no longer runs names a page as well.
  QDir().mkpath(QString::fromStdString(RecoveryFolder().string()));
  // The held lock names new/shop.html. gone.lock is only a file that nobody holds.
  const std::unique_ptr<RecoveryLock> held = locks.take(RecoveryFolder() / "other.lock");
  WriteBytes(QString::fromStdString(held->file().string()), "page " + Page(QStringLiteral("new")).toStdString() + "\n");
  WriteBytes(QString::fromStdString((RecoveryFolder() / "gone.lock").string()),
             "page " + Page(QStringLiteral("gone")).toStdString() + "\n");
  const QString page = Page(QStringLiteral("old"));
  ASSERT_TRUE(window->openFile(page));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("shop.html[*] - old - Vendix Page Editor"));
  // Its own lock names its page for the other editors, and is not taken for one of theirs.
  const QDir folder(QString::fromStdString(RecoveryFolder().string()));
  const QStringList lockFiles = folder.entryList({QStringLiteral("*.lock")}, QDir::Files);
  // Exactly one lock file names this page: the window's own.
  EXPECT_EQ(std::count_if(lockFiles.begin(), lockFiles.end(),
                          [&](const QString& name) { return ReadBytes(folder.filePath(name)) == "page " + page.toStdString() + "\n"; }),
            1);
  // Only the page in the held lock counts as open elsewhere, not the one in gone.lock and not the
  // window's own.
  EXPECT_EQ(window->findChild<RecoveryJournal*>()->pagesOpenElsewhere(QStringLiteral("shop.html")),
            QStringList{dir.filePath(QStringLiteral("new/shop.html"))});
}

}  // namespace
}  // namespace vendix::editor
