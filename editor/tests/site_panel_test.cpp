#include <gtest/gtest.h>

#include <sstream>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTextBlock>

#include "editor/site_apply_controller.h"
#include "editor/site_panel.h"
#include "editor/site_scan_job.h"
#include "editor/site_table_model.h"
#include "editor/tests/editor_fixture.h"
#include "catalogue/session.h"
#include "model/platform.h"

namespace vendix::editor {
namespace {

// `text` with every `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The shop of the site commands' tests, in small: one-item and multi-item forms, a page posting
// to another client code with another price for the same part number, a page without a form.
class SitePanelTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    const std::string head = "<html>\r\n<head><title>Shop</title></head>\r\n<body>\r\n";
    const std::string tail = "\r\n</body>\r\n</html>\r\n";
    Page("index.html", head + "<p>Welcome to the shop.</p>" + tail);
    Page("shop/shirts.html", head + Generate(R"({"products": [
        {"name": "T-Shirt", "price": "12.95", "partNo": "TS1",
         "options": [{"name": "Size", "type": "Drop Down List", "value": "S;M;L"}]},
        {"name": "Caf\u00e9 Mug", "price": "8.75", "partNo": "MUG1"}]})") + tail);
    Page("shop/multi.htm", head + Generate(R"({"products": [
        {"name": "A", "price": "11.11", "partNo": "A1"}, {"name": "B", "price": "22.22", "partNo": "B1"},
        {"name": "C", "price": "33.33", "partNo": "C1"}]})", "test", "--multi") + tail);
    Page("old/shirts.html", head + Generate(R"({"products": [{"name": "T-Shirt", "price": "11.95", "partNo": "TS1"}]})",
                                            "shop") + tail);
    panel = window->findChild<SitePanel*>();
    ASSERT_NE(panel, nullptr);
    // The scratch folder is the home folder: the folders above it are no one's site.
    home = qgetenv("HOME");
    qputenv("HOME", dir.path().toLocal8Bit());
  }
  void TearDown() override {
    qputenv("HOME", home);
    EditorFixture::TearDown();
  }

  // The forms the wizard writes for `session` (JSON, as `vendix-form generate` reads it).
  std::string Generate(const std::string& session, const char* client = "test", const char* layout = "--single") {
    std::istringstream in(session);
    std::ostringstream err;
    const UsMoneyFormat money;
    const PlainNumberTest numbers;
    const catalogue::Environment env{money, numbers, dir.filePath(QStringLiteral("no-settings/Vendix.ini")).toStdString(), in};
    catalogue::SessionOverrides overrides;
    overrides.clientCode = client;
    overrides.multiItem = std::string_view(layout) == "--multi";
    const auto result = catalogue::GenerateSessionFile("-", overrides, err, env);
    EXPECT_EQ(result.status, catalogue::kExitOk) << err.str();
    return result.html;
  }
  void Page(const QString& name, const std::string& bytes) {
    QDir(site()).mkpath(QFileInfo(name).path());
    WriteBytes(Path(name), bytes);
  }
  QString site() const { return dir.filePath(QStringLiteral("site")); }
  QString Path(const QString& name) const { return site() + u'/' + name; }
  void Scanned(const std::function<void()>& start) {
    QSignalSpy spy(panel, &SitePanel::scanned);
    start();
    ASSERT_TRUE(spy.wait(10000));
  }
  // "FILE AT NAME PRICE" of each row as the table shows it.
  std::vector<QString> Rows() const {
    std::vector<QString> rows;
    const QAbstractItemModel& m = panel->proxy();
    for (int r = 0; r < m.rowCount(); ++r) {
      QStringList cells;
      for (int c : {SiteTableModel::File, SiteTableModel::At, SiteTableModel::Name, SiteTableModel::Price})
        cells << m.index(r, c).data().toString();
      rows.push_back(cells.join(u' '));
    }
    return rows;
  }
  int RowOf(const QString& file, const QString& name) const {
    const QAbstractItemModel& m = panel->proxy();
    for (int r = 0; r < m.rowCount(); ++r)
      if (m.index(r, SiteTableModel::File).data() == file && m.index(r, SiteTableModel::Name).data() == name) return r;
    ADD_FAILURE() << file.toStdString() << " " << name.toStdString();
    return -1;
  }
  void SetPrice(const QString& file, const QString& name, const QString& price) {
    QAbstractItemModel& m = panel->proxy();
    ASSERT_TRUE(m.setData(m.index(RowOf(file, name), SiteTableModel::Price), price, Qt::EditRole));
  }

  SitePanel* panel = nullptr;
  QByteArray home;
};

TEST_F(SitePanelTest, ListsEveryFormAndTheSiteWideProblems) {
  Scanned([&] { panel->setFolder(site()); });
  EXPECT_EQ(Rows(), (std::vector<QString>{"old/shirts.html 5:1 T-Shirt 11.95", "shop/multi.htm 6:14 A 11.11",
                                          "shop/multi.htm 15:14 B 22.22", "shop/multi.htm 24:14 C 33.33",
                                          "shop/shirts.html 5:1 T-Shirt 12.95",
                                          "shop/shirts.html 23:1 Caf\u00e9 Mug 8.75"}))
      << Rows().size();
  EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("siteSummary"))->text(), QStringLiteral("6 forms on 3 pages"));
  // A path the column shows shortened is there whole.
  EXPECT_EQ(panel->proxy().index(1, SiteTableModel::File).data(Qt::ToolTipRole),
            QDir::toNativeSeparators(Path(QStringLiteral("shop/multi.htm"))));
  const auto* progress = panel->findChild<QProgressBar*>(QStringLiteral("siteProgress"));
  EXPECT_EQ(progress->maximum(), 4);  // every page read, the one without forms too
  EXPECT_EQ(progress->value(), 4);
  QStringList problems;
  for (int i = 0; i < panel->siteProblems().count(); ++i) problems << panel->siteProblems().item(i)->text();
  EXPECT_TRUE(problems.contains(
      QStringLiteral("old/shirts.html:5:1: posts to client code \"shop\" where 3 of 4 forms post to \"test\"")))
      << problems.join(u'\n').toStdString();
  EXPECT_TRUE(problems.contains(QStringLiteral("old/shirts.html:5:1: part number \"TS1\" costs \"12.95\" at shop/shirts.html:5:1")))
      << problems.join(u'\n').toStdString();
  // Filtered by any column's text.
  panel->proxy().setFilterFixedString(QStringLiteral("ts1"));
  EXPECT_EQ(Rows().size(), 2u);
  panel->proxy().setFilterFixedString(QStringLiteral("mug"));
  EXPECT_EQ(Rows(), std::vector<QString>{"shop/shirts.html 23:1 Caf\u00e9 Mug 8.75"});
  panel->proxy().setFilterFixedString({});
  panel->table().sortByColumn(SiteTableModel::Price, Qt::DescendingOrder);
  EXPECT_EQ(Rows().front(), QStringLiteral("shop/multi.htm 24:14 C 33.33"));
  // A save in the folder scans again.
  Scanned([&] {
    ASSERT_TRUE(window->openFile(Path(QStringLiteral("index.html"))));
    Type(QStringLiteral("x"));
    ASSERT_TRUE(window->save());
  });
}

// Pages with lone CR line ends are one line to the scan: the row still opens at its form.
TEST_F(SitePanelTest, OpensAFormOnAPageWithCarriageReturnLineEnds) {
  std::string page = "<html>\r<body>\r<p>Old page.</p>\r" +
                     Generate(R"({"products": [{"name": "Caf\u00e9 Mug", "price": "8.75", "partNo": "MUG1"}]})") +
                     "\r</body>\r</html>\r";
  page = Replaced(Replaced(page, "\r\n", "\r"), "\n", "\r");
  Page(QStringLiteral("mac/old.html"), page);
  Scanned([&] { panel->setFolder(Path(QStringLiteral("mac"))); });
  ASSERT_EQ(panel->model().rowCount(), 1);
  const std::size_t offset = panel->model().product(0).product.offset;
  ASSERT_TRUE(panel->openRow(0));
  // Every byte before the product's offset is ASCII, one character each.
  const QString before = QString::fromStdString(Replaced(page.substr(0, offset), "\r", "\n"));
  EXPECT_EQ(window->textEdit()->textCursor().position(), before.size());
}

TEST_F(SitePanelTest, OpensThePageWithTheCursorInTheForm) {
  Scanned([&] { panel->setFolder(site()); });
  for (const auto& [file, name, line, column] : {std::tuple{"shop/multi.htm", "B", 15, 14}, {"shop/multi.htm", "A", 6, 14},
                                                 {"shop/shirts.html", "Caf\u00e9 Mug", 23, 1}}) {
    ASSERT_TRUE(panel->openRow(RowOf(QString::fromUtf8(file), QString::fromUtf8(name))));
    EXPECT_EQ(window->filePath(), Path(QString::fromUtf8(file)));
    const QTextCursor cursor = window->textEdit()->textCursor();
    EXPECT_EQ(cursor.blockNumber() + 1, line) << name;
    EXPECT_EQ(cursor.positionInBlock() + 1, column) << name;
  }
  // A site-wide problem opens the form it was found on.
  ASSERT_TRUE(panel->openProblem(0));
  EXPECT_EQ(window->filePath(), Path(QStringLiteral("old/shirts.html")));
  EXPECT_EQ(window->textEdit()->textCursor().blockNumber() + 1, 5);
  ASSERT_TRUE(panel->openRow(RowOf(QStringLiteral("shop/shirts.html"), QStringLiteral("T-Shirt"))));
  // A page with unsaved changes is asked about first; Cancel keeps it.
  Type(QStringLiteral("edited"));
  ui.answers.push_back(wizard::Answer::Cancel);
  EXPECT_FALSE(panel->openRow(RowOf(QStringLiteral("old/shirts.html"), QStringLiteral("T-Shirt"))));
  EXPECT_EQ(window->filePath(), Path(QStringLiteral("shop/shirts.html")));
  EXPECT_TRUE(window->isModified());
  ASSERT_EQ(ui.shown.size(), 1u);
  window->textEdit()->document()->setModified(false);
}

TEST_F(SitePanelTest, AnEditedPriceIsShownAsADiffThenWrittenByteExact) {
  Scanned([&] { panel->setFolder(site()); });
  const QString shirts = Path(QStringLiteral("shop/shirts.html"));
  const std::string before = ReadBytes(shirts), multi = ReadBytes(Path(QStringLiteral("shop/multi.htm")));
  // Nothing edited yet: said so until a price is typed.
  EXPECT_FALSE(panel->applyChanges());
  EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("No price, name or part number was edited."));
  SetPrice(QStringLiteral("shop/shirts.html"), QStringLiteral("T-Shirt"), QStringLiteral("13.95"));
  EXPECT_EQ(window->statusBar()->currentMessage(), QString());
  SetPrice(QStringLiteral("shop/multi.htm"), QStringLiteral("B"), QStringLiteral("cheap"));
  // Cancelled after the diff: nothing written.
  QString diff, refused;
  ui.dialogHandlers.push_back([&](QDialog& dialog) {
    diff = dialog.findChild<QPlainTextEdit*>(QStringLiteral("siteDiff"))->toPlainText();
    refused = dialog.findChild<QPlainTextEdit*>(QStringLiteral("siteRefused"))->toPlainText();
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(panel->applyChanges());
  EXPECT_TRUE(diff.startsWith(QStringLiteral("--- a/shop/shirts.html\n+++ b/shop/shirts.html\n"))) << diff.toStdString();
  EXPECT_TRUE(diff.contains(QStringLiteral("+<input type=hidden name=\"Price\" value=\"13.95\">"))) << diff.toStdString();
  EXPECT_EQ(refused, QStringLiteral("shop/multi.htm:15:14: refused: \"price\" must be a number, not \"cheap\""));
  EXPECT_EQ(ReadBytes(shirts), before);

  ui.dialogHandlers.push_back([](QDialog&) { return int(QDialog::Accepted); });
  Scanned([&] { EXPECT_TRUE(panel->applyChanges()); });
  EXPECT_EQ(ReadBytes(shirts), Replaced(before, "12.95", "13.95"));
  EXPECT_EQ(ReadBytes(Path(QStringLiteral("shop/multi.htm"))), multi);
  ASSERT_EQ(ui.messages().size(), 1u);  // the refused row, with why
  EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("must be a number"))) << ui.messages()[0].text.toStdString();
  EXPECT_EQ(Rows()[RowOf(QStringLiteral("shop/shirts.html"), QStringLiteral("T-Shirt"))],
            QStringLiteral("shop/shirts.html 5:1 T-Shirt 13.95"));
  // The refused edit stays in the table to be corrected; the applied one is what the page holds.
  const std::vector<SiteProduct> pending = panel->model().editedProducts();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].product.fields.Price, "cheap");
}

// The panel's catalogue is its own: a row is named by its page and position, not by a line of it.
TEST(SiteApplyNotices, NameARowByItsPageAndPosition) {
  using Kind = catalogue::ApplyNotice::Kind;
  const struct {
    catalogue::ApplyNotice notice;
    const char* line;
  } cases[] = {
      {{Kind::Refused, 3, "shop/a.html", "5:1", "\"price\" must be a number", true},
       "shop/a.html:5:1: refused: \"price\" must be a number"},
      {{Kind::Refused, 4, "shop/a.html", "9:1", "the form at shop/a.html:9:1 changed since the export", false},
       "shop/a.html:9:1: refused: the form at shop/a.html:9:1 changed since the export"},
      {{Kind::Warning, 3, "shop/a.html", "5:1", "\"price\" \"1e3\" is written with an exponent", true},
       "shop/a.html:5:1: warning: \"price\" \"1e3\" is written with an exponent"},
      {{Kind::NotSaved, 0, "shop/a.html", "", "cannot save '/site/shop/a.html': disk full; its 1 changed form(s) were not written"},
       "cannot save '/site/shop/a.html': disk full; its 1 changed form(s) were not written"},
      {{Kind::Warning, 0, "", "", "the column \"x\" is not a product key; it is ignored"},
       "warning: the column \"x\" is not a product key; it is ignored"},
  };
  for (const auto& c : cases) EXPECT_EQ(NoticeLines({c.notice}), QStringList{QString::fromUtf8(c.line)});
}

// The folder of a page opened through a linked folder (link/shop/shirts.html, link -> site) is
// the site: its pages are written, though the way to them goes through the link.
TEST_F(SitePanelTest, AFolderReachedThroughALinkIsWritten) {
  const QString link = dir.filePath(QStringLiteral("link"));
  ASSERT_TRUE(QFile::link(site(), link));
  const QString shirts = link + QStringLiteral("/shop/shirts.html");
  ASSERT_TRUE(window->openFile(shirts));
  EXPECT_EQ(panel->folder(), link);
  Scanned([&] { panel->refresh(); });
  const std::string before = ReadBytes(shirts);
  SetPrice(QStringLiteral("shop/shirts.html"), QStringLiteral("T-Shirt"), QStringLiteral("13.95"));
  ui.dialogHandlers.push_back([](QDialog&) { return int(QDialog::Accepted); });
  Scanned([&] { EXPECT_TRUE(panel->applyChanges()); });
  EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
  EXPECT_EQ(ReadBytes(Path(QStringLiteral("shop/shirts.html"))), Replaced(before, "12.95", "13.95"));
  EXPECT_EQ(window->pageBytes(), Replaced(before, "12.95", "13.95"));
}

TEST_F(SitePanelTest, AnOpenPageWithUnsavedEditsIsSavedFirstAndReloaded) {
  Scanned([&] { panel->setFolder(site()); });
  const QString shirts = Path(QStringLiteral("shop/shirts.html"));
  const std::string before = ReadBytes(shirts);
  ASSERT_TRUE(window->openFile(shirts));
  CursorAt(QStringLiteral("Shop</title>"));
  Type(QStringLiteral("My "));
  SetPrice(QStringLiteral("shop/shirts.html"), QStringLiteral("T-Shirt"), QStringLiteral("13.95"));
  // Cancel: neither the page nor the file change.
  ui.answers.push_back(wizard::Answer::Cancel);
  EXPECT_FALSE(panel->applyChanges());
  EXPECT_EQ(ReadBytes(shirts), before);
  EXPECT_TRUE(window->isModified());
  // Save: the user's edit is saved, then the price applied over it, and the page shows both.
  ui.answers.push_back(wizard::Answer::Save);
  ui.dialogHandlers.push_back([](QDialog&) { return int(QDialog::Accepted); });
  Scanned([&] { EXPECT_TRUE(panel->applyChanges()); });
  const std::string expected = Replaced(Replaced(before, "Shop</title>", "My Shop</title>"), "12.95", "13.95");
  EXPECT_EQ(ReadBytes(shirts), expected);
  EXPECT_FALSE(window->isModified());
  EXPECT_EQ(window->pageBytes(), expected);
}

// A page in a subfolder shows the whole site: the folders above it are climbed while they hold
// pages, never the home folder or the root.
TEST(SiteFolderProposal, ClimbsWhileTheFolderAboveHoldsPages) {
  const struct {
    const char* pageFolder;
    const char* home;
    QStringList withPages;
    const char* proposed;
  } cases[] = {
      {"/h/site/old", "/h", {"/h/site"}, "/h/site"},
      {"/h/site/a/b", "/h", {"/h/site/a", "/h/site"}, "/h/site"},
      {"/h/site/a/b", "/h", {"/h/site"}, "/h/site/a/b"},  // a folder without pages between
      {"/h/site/old", "/h", {"/h/site", "/h"}, "/h/site"},
      {"/h", "/h", {"/"}, "/h"},
      {"/srv/www/shop", "/h", {"/srv/www", "/srv", "/"}, "/srv"},
      {"/hx/shop", "/h", {"/hx"}, "/hx"},  // not under /h though its name begins so
  };
  for (const auto& c : cases) {
    const QStringList choices = SiteFolderChoices(QString::fromLatin1(c.pageFolder), QString::fromLatin1(c.home));
    EXPECT_EQ(ProposedSiteFolder(choices, [&](const QString& folder) { return c.withPages.contains(folder); }),
              QString::fromLatin1(c.proposed))
        << c.pageFolder << " " << choices.join(u' ').toStdString();
  }
  EXPECT_EQ(SiteFolderChoices(QStringLiteral("/h/site/old"), QStringLiteral("/h")),
            (QStringList{"/h/site/old", "/h/site", "/h"}));
  EXPECT_EQ(SiteFolderChoices(QStringLiteral("/srv/www"), QStringLiteral("/h")), (QStringList{"/srv/www", "/srv", "/"}));
}

TEST_F(SitePanelTest, ProposesTheSiteAndRemembersTheFolderChosenForEachPageFolder) {
  WriteBytes(dir.filePath(QStringLiteral("elsewhere.html")), "<html><body></body></html>");
  ASSERT_TRUE(window->openFile(Path(QStringLiteral("shop/shirts.html"))));
  EXPECT_EQ(panel->folder(), site());
  EXPECT_EQ(panel->folderChoices(), (QStringList{Path(QStringLiteral("shop")), site(), dir.path()}));
  // Picked in the folder line, the page's own folder is scanned and kept for it.
  panel->table();  // the panel's controls, made when first needed
  auto* line = panel->findChild<QComboBox*>(QStringLiteral("siteFolder"));
  ASSERT_EQ(line->count(), 3);
  Scanned([&] { emit line->textActivated(line->itemText(0)); });
  EXPECT_EQ(panel->folder(), Path(QStringLiteral("shop")));
  EXPECT_EQ(Rows().size(), 5u);
  ASSERT_TRUE(window->openFile(Path(QStringLiteral("old/shirts.html"))));
  EXPECT_EQ(panel->folder(), site());
  ASSERT_TRUE(window->openFile(dir.filePath(QStringLiteral("elsewhere.html"))));
  EXPECT_EQ(panel->folder(), dir.path());
  ASSERT_TRUE(window->openFile(Path(QStringLiteral("shop/multi.htm"))));
  EXPECT_EQ(panel->folder(), Path(QStringLiteral("shop")));
  EXPECT_EQ(line->currentText(), QDir::toNativeSeparators(Path(QStringLiteral("shop"))));
  // Typed: a folder that is none is said so and changes nothing.
  line->lineEdit()->clear();
  QTest::keyClicks(line->lineEdit(), Path(QStringLiteral("nowhere")));
  QTest::keyClick(line->lineEdit(), Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->statusBar()->currentMessage().endsWith(QStringLiteral(" is not a folder.")); }));
  EXPECT_EQ(panel->folder(), Path(QStringLiteral("shop")));
  // Chosen with Open Folder...
  ui.chosenFiles.push_back({Path(QStringLiteral("old"))});
  Scanned([&] { window->findChild<QAction*>(QStringLiteral("actionOpenFolder"))->trigger(); });
  EXPECT_EQ(ui.fileRequests.back().mode, wizard::FileRequest::Mode::Folder);
  EXPECT_EQ(panel->folder(), Path(QStringLiteral("old")));
  EXPECT_EQ(line->currentText(), QDir::toNativeSeparators(Path(QStringLiteral("old"))));
}

TEST_F(SitePanelTest, RowsComeInPageOrderAsThePagesAreRead) {
  // 20 pages: the scan reads them a few at a time.
  const std::string page = ReadBytes(Path(QStringLiteral("shop/multi.htm")));
  for (int i = 0; i < 20; ++i)
    Page(QStringLiteral("many/p%1.htm").arg(i, 2, 10, QChar(u'0')), i == 7 ? Replaced(page, "22.22", "23.00") : page);
  const QString many = Path(QStringLiteral("many"));
  std::vector<SiteScanPart> parts;
  ScanSiteFolder(many, [&](SiteScanPart part) { parts.push_back(std::move(part)); }, {}, 0);
  ASSERT_GE(parts.size(), 3u);
  std::vector<std::string> rows;
  int done = 0;
  for (const SiteScanPart& part : parts) {
    EXPECT_EQ(part.last, &part == &parts.back());
    EXPECT_GE(part.pagesDone, done);
    EXPECT_EQ(part.pagesTotal, 20);
    done = part.pagesDone;
    for (const SiteProduct& p : part.products) rows.push_back(p.file + " " + p.product.fields.Item);
  }
  ASSERT_EQ(rows.size(), 60u);
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i], QStringLiteral("p%1.htm %2").arg(i / 3, 2, 10, QChar(u'0')).arg(QChar(u'A' + int(i % 3))).toStdString());
  EXPECT_EQ(done, 20);
  // The last part brings what needs every page: a part number at two prices.
  ASSERT_EQ(parts.back().problems.size(), 60u);
  EXPECT_EQ(parts.back().problems[7 * 3 + 1].size(), 1u);
  EXPECT_TRUE(parts.back().siteProblems.contains(
      QStringLiteral("p07.htm:15:14: part number \"B1\" costs \"22.22\" at p00.htm:15:14")))
      << parts.back().siteProblems.join(u'\n').toStdString();
  // Cancelled after the first part: nothing more comes.
  std::vector<SiteScanPart> cut;
  ScanSiteFolder(many, [&](SiteScanPart part) { cut.push_back(std::move(part)); }, [&] { return !cut.empty(); }, 0);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_FALSE(cut[0].last);

  // A folder chosen while another is scanned: only the last one's rows are shown.
  QSignalSpy spy(panel, &SitePanel::scanned);
  panel->setFolder(many);
  panel->setFolder(Path(QStringLiteral("old")));
  ASSERT_TRUE(spy.wait(10000));
  QTest::qWait(50);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(Rows(), std::vector<QString>{"shirts.html 5:1 T-Shirt 11.95"});
}

TEST_F(SitePanelTest, TheDockComesBackWhereItWasLeft) {
  struct Case {
    Qt::DockWidgetArea area;
    bool open;
  };
  for (const Case c : {Case{Qt::LeftDockWidgetArea, true}, Case{Qt::TopDockWidgetArea, false}}) {
    window = NewWindow();
    window->show();
    panel = window->findChild<SitePanel*>();
    window->addDockWidget(c.area, panel);
    panel->setVisible(c.open);
    const Qt::Orientation across = c.area == Qt::LeftDockWidgetArea ? Qt::Horizontal : Qt::Vertical;
    window->resizeDocks({panel}, {333}, across);
    QApplication::processEvents();
    const QSize size = panel->size();
    ASSERT_TRUE(window->close());

    window = NewWindow();
    window->show();
    QApplication::processEvents();
    panel = window->findChild<SitePanel*>();
    EXPECT_EQ(window->dockWidgetArea(panel), c.area);
    EXPECT_EQ(panel->isVisible(), c.open);
    if (c.open) {
      EXPECT_EQ(panel->size(), size);
    }
  }
}

// The panel worked from the keyboard alone.
class SitePanelKeysTest : public SitePanelTest {
 protected:
  void SetUp() override {
    SitePanelTest::SetUp();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(window->openFile(Path(QStringLiteral("index.html"))));
    window->textEdit()->setFocus();
  }
  QWidget* Focus() const { return QApplication::focusWidget(); }
  QWidget* Named(const char* name) const { return panel->findChild<QWidget*>(QString::fromLatin1(name)); }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Focus(), static_cast<Qt::Key>(key), modifiers);
  }
  void Current(const QString& file, const QString& name, int column = SiteTableModel::File) {
    panel->table().setCurrentIndex(panel->proxy().index(RowOf(file, name), column));
  }
};

// Shown for the first time, the panel leaves the page most of the window.
TEST_F(SitePanelKeysTest, TheFirstShowingLeavesThePageMostOfTheWindow) {
  Scanned([&] { Key(Qt::Key_F9); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel->height() <= window->height() / 2; }, 2000))
      << panel->height() << " of " << window->height();
  EXPECT_GT(window->textEdit()->height(), panel->height());
  // Enter at once opens the first row's form.
  Key(Qt::Key_Return);
  EXPECT_EQ(window->filePath(), Path(QString::fromStdString(panel->model().product(0).file)));
  EXPECT_EQ(Focus(), window->textEdit());
}

TEST_F(SitePanelKeysTest, F9ShowsThePanelAndTabAndAccessKeysReachEveryControl) {
  // The page's folder is the site: F9 shows it scanned, the table taking the keys.
  Scanned([&] { Key(Qt::Key_F9); });
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(Focus(), &panel->table());
  EXPECT_EQ(Rows().size(), 6u);
  // Tab goes round the panel's controls and leaves the table for the list of problems.
  Key(Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(Focus(), Named("siteFilter"));
  for (const char* next : {"siteOpenFolder", "siteRescan", "siteApply", "siteTable", "siteProblems"}) {
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), Named(next)) << next;
  }
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focus(), &panel->table());
  for (const auto& [key, name] : {std::pair{Qt::Key_B, "siteProblems"}, {Qt::Key_O, "siteFolder"}, {Qt::Key_P, "siteTable"},
                                  {Qt::Key_L, "siteFilter"}}) {
    Key(key, Qt::AltModifier);
    EXPECT_EQ(Focus(), Named(name)) << name;
  }
  // Typed into the filter.
  QTest::keyClicks(Focus(), QStringLiteral("mug"));
  EXPECT_EQ(Rows(), std::vector<QString>{"shop/shirts.html 23:1 Caf\u00e9 Mug 8.75"});
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_Delete);
  EXPECT_EQ(Rows().size(), 6u);
  // Alt+S scans again, Alt+D asks for a folder.
  Scanned([&] { Key(Qt::Key_S, Qt::AltModifier); });
  ui.chosenFiles.push_back({Path(QStringLiteral("old"))});
  Scanned([&] { Key(Qt::Key_D, Qt::AltModifier); });
  EXPECT_EQ(panel->folder(), Path(QStringLiteral("old")));
  // Escape goes back to the page.
  Key(Qt::Key_Escape);
  EXPECT_EQ(Focus(), window->textEdit());
  // F9 from the page takes the shown panel the keys; from the panel it hides it.
  Key(Qt::Key_F9);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(Focus(), &panel->table());
  Key(Qt::Key_F9);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(Focus(), window->textEdit());
}

TEST_F(SitePanelKeysTest, EnterOpensTheRowAndAltGAppliesAPriceTypedInTheTable) {
  Scanned([&] { Key(Qt::Key_F9); });
  for (const auto& [key, name, line, column] : {std::tuple{Qt::Key_Return, "B", 15, 14}, {Qt::Key_Enter, "C", 24, 14}}) {
    Key(Qt::Key_P, Qt::AltModifier);
    Current(QStringLiteral("shop/multi.htm"), QString::fromLatin1(name));
    Key(key);
    EXPECT_EQ(window->filePath(), Path(QStringLiteral("shop/multi.htm"))) << name;
    const QTextCursor cursor = window->textEdit()->textCursor();
    EXPECT_EQ(cursor.blockNumber() + 1, line) << name;
    EXPECT_EQ(cursor.positionInBlock() + 1, column) << name;
    EXPECT_EQ(Focus(), window->textEdit()) << name;
  }

  // F2 on a column not edited here says which are, until something is edited.
  Key(Qt::Key_P, Qt::AltModifier);
  Current(QStringLiteral("shop/shirts.html"), QStringLiteral("T-Shirt"), SiteTableModel::Client);
  Key(Qt::Key_F2);
  EXPECT_EQ(window->statusBar()->currentMessage(),
            QStringLiteral("Only the Name, Part No and Price columns can be edited here."));
  EXPECT_EQ(Focus(), &panel->table());
  // F2 edits the price, Return keeps it, Alt+G shows the diff and writes it.
  Current(QStringLiteral("shop/shirts.html"), QStringLiteral("T-Shirt"), SiteTableModel::Price);
  Key(Qt::Key_F2);
  ASSERT_NE(qobject_cast<QLineEdit*>(Focus()), nullptr);
  Key(Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Focus(), QStringLiteral("13.95"));
  Key(Qt::Key_Return);
  QApplication::processEvents();  // the table takes the edit once the key is handled
  EXPECT_EQ(Focus(), &panel->table());
  EXPECT_EQ(panel->model().editedProducts().size(), 1u);
  EXPECT_EQ(window->statusBar()->currentMessage(), QString());
  const QString shirts = Path(QStringLiteral("shop/shirts.html"));
  const std::string before = ReadBytes(shirts);
  // Alt+G clicks Apply Changes (as a click looks: a moment later); the diff is cancelled.
  QString diff;
  ui.dialogHandlers.push_back([&](QDialog& dialog) {
    diff = dialog.findChild<QPlainTextEdit*>(QStringLiteral("siteDiff"))->toPlainText();
    return int(QDialog::Rejected);
  });
  Key(Qt::Key_G, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !diff.isEmpty(); }));
  EXPECT_TRUE(diff.contains(QStringLiteral("+<input type=hidden name=\"Price\" value=\"13.95\">"))) << diff.toStdString();
  // Tabbed to, Space clicks it at once; the diff applied is written off the GUI thread while
  // Apply waits.
  Key(Qt::Key_L, Qt::AltModifier);
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Tab);
  ASSERT_EQ(Focus(), Named("siteApply"));
  ui.dialogHandlers.push_back([](QDialog&) { return int(QDialog::Accepted); });
  QSignalSpy applied(panel, &SitePanel::applied);
  QSignalSpy scanned(panel, &SitePanel::scanned);
  Key(Qt::Key_Space);
  EXPECT_FALSE(Named("siteApply")->isEnabled());
  EXPECT_TRUE(Named("siteProgress")->isVisible());
  ASSERT_TRUE(applied.wait(10000));
  EXPECT_TRUE(applied.at(0).at(0).toBool());
  EXPECT_TRUE(Named("siteApply")->isEnabled());
  EXPECT_EQ(ReadBytes(shirts), Replaced(before, "12.95", "13.95"));
  ASSERT_TRUE(scanned.wait(10000));  // and read again
  EXPECT_TRUE(panel->model().editedProducts().empty());
  EXPECT_EQ(Rows()[RowOf(QStringLiteral("shop/shirts.html"), QStringLiteral("T-Shirt"))],
            QStringLiteral("shop/shirts.html 5:1 T-Shirt 13.95"));
}

// An odd price is its product's own problem: the row counts it, the list of the site's does not.
TEST_F(SitePanelTest, AnOddPriceIsAProblemOfItsRow) {
  Page("shop/odd.html", "<html><body>\r\n" + Generate(R"({"products": [{"name": "Odd", "price": "-3"}]})") +
                            "</body></html>\r\n");
  Scanned([&] { panel->setFolder(site()); });
  const QAbstractItemModel& m = panel->proxy();
  const QModelIndex problems = m.index(RowOf(QStringLiteral("shop/odd.html"), QStringLiteral("Odd")), SiteTableModel::Problems);
  EXPECT_EQ(problems.data().toString(), QStringLiteral("1"));
  EXPECT_EQ(problems.data(Qt::ToolTipRole).toString(), QStringLiteral("\"price\" \"-3\" is below zero"));
  for (int i = 0; i < panel->siteProblems().count(); ++i)
    EXPECT_FALSE(panel->siteProblems().item(i)->text().contains(QStringLiteral("below zero")));
}

TEST_F(SitePanelKeysTest, ADoubleClickOpensTheRowsForm) {
  Scanned([&] { Key(Qt::Key_F9); });
  QTableView& table = panel->table();
  const QModelIndex index = panel->proxy().index(RowOf(QStringLiteral("shop/multi.htm"), QStringLiteral("B")), SiteTableModel::File);
  table.scrollTo(index);
  // As the platform sends it: a click, then the second press as a double-click.
  const QPoint at = table.visualRect(index).center();
  QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(window->filePath(), Path(QStringLiteral("shop/multi.htm")));
  const QTextCursor cursor = window->textEdit()->textCursor();
  EXPECT_EQ(cursor.blockNumber() + 1, 15);
  EXPECT_EQ(cursor.positionInBlock() + 1, 14);
}

}  // namespace
}  // namespace vendix::editor
