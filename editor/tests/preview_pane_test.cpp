/*
 * Exercises the editor window's preview pane against a fake preview that records what it is shown
 * and emits the clicks and requests a real preview would. The fixture writes a three-form page
 * into a temporary folder, gives the pane a factory that stores each new fake in `fake`, opens the
 * file and shows the window. Each test then triggers actions by object name or emits the fake's
 * signals, and reads the source cursor, page text and the fake's fields back. Settings live in an
 * ini file in the same folder, so a window rebuilt inside a test sees what the earlier window
 * kept.
 */
#include "editor/preview_pane.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "editor/editor_window.h"
#include "host/form_index.h"
#include "preview/testing/fake_page_preview.h"
#include "wizard/testing/recording_interaction.h"

namespace vendix::editor {
namespace {

using preview::testing::FakePagePreview;
using wizard::testing::RecordingInteraction;
using wizard::testing::Shown;

// Three product forms below a paragraph, in Windows-1252.
const QByteArray kPage =
    "<html><body>\n<p>Caf\xE9</p>\n"
    "<form action=a>\n<input name=Item value=One>\n</form>\n"
    "<form action=b>\n<input name=Item value=Two>\n</form>\n"
    "<form action=c>\n<input name=Item value=Three>\n</form>\n</body></html>\n";

// Holds one open editor window per test; `fake` stays null until the pane first asks its factory
// for a preview.
class PreviewPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The ini file sits inside the temporary folder, so nothing a test saves reaches the real user
    // settings.
    settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("editor.ini")), QSettings::IniFormat);
    window = std::make_unique<EditorWindow>(ui, *settings);
    // The factory runs only when the pane builds its preview, and each call overwrites `fake`, so
    // after a rebuild `fake` names the newest preview.
    window->previewPane().setFactory([this] { return fake = new FakePagePreview; });
    path = dir.filePath(QStringLiteral("shop.html"));
    QFile file(path);
    // A failed ASSERT here only leaves SetUp; gtest then skips the test body.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kPage);
    file.close();
    ASSERT_TRUE(window->openFile(path));
    window->show();
  }
  // Looks up an action among the window's children by its object name, the same name the menus
  // use.
  QAction& Action(const char* name) { return *window->findChild<QAction*>(QLatin1String(name)); }
  // Puts the source cursor at the first match of `text`, so the cursor sits just before it.
  void CursorBefore(const QString& text) {
    QTextCursor cursor = window->textEdit()->textCursor();
    // indexOf gives a qsizetype while setPosition takes an int.
    cursor.setPosition(static_cast<int>(window->pageText().indexOf(text)));
    window->textEdit()->setTextCursor(cursor);
  }
  // Position in UTF-16 units of the source document, the unit indexOf also uses.
  int CursorPosition() const { return window->textEdit()->textCursor().position(); }

  // Declared first so it is destroyed last; the window keeps references to `ui` and `*settings`,
  // which are declared before it and so outlive it.
  QTemporaryDir dir;
  std::unique_ptr<QSettings> settings;
  RecordingInteraction ui;
  std::unique_ptr<EditorWindow> window;
  QString path;
  FakePagePreview* fake = nullptr;
};

TEST_F(PreviewPaneTest, F12ShowsTheBufferBesideTheSourceAndFollowsTypingAfterAPause) {
  // The factory has not run yet, so opening a file alone builds no preview.
  EXPECT_EQ(fake, nullptr) << "no preview before it is opened";
  Action("actionPreview").trigger();
  ASSERT_NE(fake, nullptr);
  auto* splitter = window->findChild<QSplitter*>(QStringLiteral("previewSplitter"));
  EXPECT_EQ(splitter->orientation(), Qt::Horizontal);
  // Index 1 puts the preview to the right of the source in the horizontal splitter.
  EXPECT_EQ(splitter->indexOf(fake), 1);
  ASSERT_TRUE(fake->shown);
  // Before any edit the preview gets the bytes exactly as written to disk, with the encoding found
  // in them and the file's own folder as base.
  EXPECT_EQ(fake->shown->bytes, kPage);
  EXPECT_EQ(fake->shown->encoding, PageEncoding::Windows1252);
  EXPECT_EQ(fake->shown->baseFolder, QFileInfo(path).absolutePath());

  // Inserts a second copy of the character after "Caf"; the expectation below looks for it in the
  // page's single-byte encoding, so the preview is fed the encoded buffer.
  CursorBefore(QStringLiteral("</p>"));
  window->textEdit()->textCursor().insertText(QStringLiteral(u"é"));
  const int shownBefore = fake->showCount;
  // After 100 ms the show count is unchanged, so the refresh waits longer than that after typing;
  // the qWaitFor below allows up to 2000 ms.
  QTest::qWait(100);
  EXPECT_EQ(fake->showCount, shownBefore) << "not before the pause";
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return fake->shown->bytes.contains("Caf\xE9\xE9</p>"); },
      2000));  // the buffer, not the file

  // Switching to below flips the same splitter to vertical rather than making a new one.
  Action("actionPreviewBelow").trigger();
  EXPECT_EQ(splitter->orientation(), Qt::Vertical);
  // A second trigger toggles the pane off; the fake is hidden, not deleted, so the pointer stays
  // valid.
  Action("actionPreview").trigger();
  EXPECT_TRUE(fake->isHidden());
  // Opening in a browser reaches the user only through the interaction, recorded as one OpenUrl
  // entry.
  Action("actionOpenInBrowser").trigger();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].kind, Shown::Kind::OpenUrl);
}

// Simulates a very first start: with empty settings the preview opens by itself, and once the user
// closes it a later start leaves it closed.
TEST_F(PreviewPaneTest, TheFirstStartShowsThePreviewAndLaterStartsKeepItAsLeft) {
  // The fixture's window is destroyed before the clear, so the start below sees settings holding
  // nothing from it.
  window.reset();
  settings->clear();
  FakePagePreview* shown = nullptr;
  const auto start = [&] {
    window = std::make_unique<EditorWindow>(ui, *settings);
    window->previewPane().setFactory([&shown] { return shown = new FakePagePreview; });
    // Asked for before a file is open; the preview appears later, which is why the check below
    // waits up to 2000 ms.
    window->openPreviewAtFirstStart();
    ASSERT_TRUE(window->openFile(path));
    window->show();
  };
  start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown != nullptr; }, 2000));
  // The user's close is what the next start reads, so the 50 ms wait below must see no preview
  // made.
  Action("actionPreview").trigger();  // closed by the user: it stays closed
  window.reset();
  shown = nullptr;
  start();
  QTest::qWait(50);
  EXPECT_EQ(shown, nullptr);
}

// Covers three starts from the same settings: shown without a page, then given a page; given a
// page before being shown; and after the user closed the pane.
TEST_F(PreviewPaneTest, APaneOpenAtTheLastCloseOpensAgainOnceTheWindowIsShownWithAPage) {
  Action("actionPreview").trigger();
  window.reset();
  FakePagePreview* again = nullptr;
  const auto start = [&] {
    window = std::make_unique<EditorWindow>(ui, *settings);
    window->previewPane().setFactory([&again] { return again = new FakePagePreview; });
  };
  start();
  window->show();
  QTest::qWait(50);
  // A window with no page keeps the remembered pane closed even after showing.
  EXPECT_EQ(again, nullptr) << "not without a page";
  ASSERT_TRUE(window->openFile(path));
  // Once a page arrives in an already shown window the preview is built at once, with no wait.
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(Action("actionPreview").isChecked());

  window.reset();  // still open: with the page given at the start, it opens after the first paint
  again = nullptr;
  start();
  ASSERT_TRUE(window->openFile(path));
  window->show();
  // Here the page came before show(), so the preview is deferred until the window has been
  // painted.
  EXPECT_EQ(again, nullptr) << "not before the window is drawn";
  ASSERT_TRUE(QTest::qWaitFor([&] { return again != nullptr; }, 2000));

  // Closing the pane now is remembered, so the third start below stays closed.
  Action("actionPreview").trigger();  // closed: the next start leaves it closed
  window.reset();
  again = nullptr;
  start();
  ASSERT_TRUE(window->openFile(path));
  window->show();
  QTest::qWait(50);
  EXPECT_EQ(again, nullptr);
}

// The inserted line holds `<form>` inside a comment and inside a script string; neither may count
// as a form, so the preview's form numbers still match the three real forms.
TEST_F(PreviewPaneTest, ClicksAndTheCursorMapFormsToTheirSourceAfterAnEditAboveThem) {
  Action("actionPreview").trigger();
  CursorBefore(QStringLiteral("<p>"));
  window->textEdit()->textCursor().insertText(QStringLiteral("<!-- <form> --><p>new</p><script>'<form>'</script>\n"));

  // Form 2 is the third real form; "<form action=c>" is 15 characters long, so the cursor lands
  // just after its start tag.
  emit fake->formClicked(2);
  const int third = static_cast<int>(window->pageText().indexOf(QStringLiteral("<form action=c>")));
  EXPECT_EQ(CursorPosition(), third + 15);
  (void)QTest::qWaitFor([&] { return fake->revealed == 2; }, 2000);  // checked below
  EXPECT_EQ(fake->revealed, 2);

  // The preview is told which form holds the cursor: 1 inside the second form, and -1 after the
  // last form, where no form holds it.
  CursorBefore(QStringLiteral("value=Two"));
  (void)QTest::qWaitFor([&] { return fake->revealed == 1; }, 2000);  // checked below
  EXPECT_EQ(fake->revealed, 1);
  CursorBefore(QStringLiteral("</body>"));
  (void)QTest::qWaitFor([&] { return fake->revealed == -1; }, 2000);  // checked below
  EXPECT_EQ(fake->revealed, -1);
}

// A click on a form with a start tag wider than the source pane: the cursor goes inside the tag on
// the form's first line, and the source shows that line from its left edge.
TEST_F(PreviewPaneTest, AClickOnAFormShowsItsFirstLineWithoutScrollingSideways) {
  // The page has the html/body line as block 0, paragraph lines as blocks 1 to 80, and the form's
  // start tag as block 81, with a 300-character query making that line wider than the pane.
  Action("actionPreview").trigger();
  QString page = QStringLiteral("<html><body>\n");
  for (int i = 0; i < 80; ++i) page += QStringLiteral("<p>line %1</p>\n").arg(i);
  page += QStringLiteral("<form method=post action='/cgi-bin/vendix.exe/shop-AddItem?%1'>\n<input name=Item>\n</form>\n")
              .arg(QString(300, QLatin1Char('x')));
  page += QStringLiteral("</body></html>\n");
  QPlainTextEdit* edit = window->textEdit();
  // Replaces the fixture page; the form clicked below is the only form in this text.
  edit->setPlainText(page);
  QScrollBar* sideways = edit->horizontalScrollBar();
  ASSERT_GT(sideways->maximum(), 0) << "the tag is wider than the pane";

  emit fake->formClicked(0);
  QTest::qWait(200);  // nothing queued scrolls it later
  EXPECT_EQ(edit->textCursor().blockNumber(), 81);
  // The cursor goes just past the start tag's closing '>', still on the tag's line and not on the
  // input line.
  EXPECT_EQ(CursorPosition(), static_cast<int>(page.indexOf(QStringLiteral(">\n<input")) + 1));
  // Horizontal scroll stays at 0 though the cursor sits at the far end of the wide line.
  EXPECT_EQ(sideways->value(), 0);
  EXPECT_GT(edit->verticalScrollBar()->value(), 0) << "the form's line came into view";
}

// A double click on form 1 runs the wizard button's handler with the cursor after that form's
// start tag, and the preview is held only while the handler runs.
TEST_F(PreviewPaneTest, ADoubleClickRunsTheWizardButtonOnThatFormWithThePreviewHeld) {
  Action("actionPreview").trigger();
  EditorHost& host = window->host();
  // Registers a toolbar and a button through the host, the way an add-in would, so the double
  // click is expected to find this button.
  const CommandBarHandle bar = host.AddToolbar("Vendix", true);
  const CommandBarHandle button = host.AddButton(bar, {"Vendix Form Wizard", "", 0, kVendixWizardFace, 80, ""}, true);
  struct Launch {
    int cursor;
    bool previewHeld;
  };
  std::vector<Launch> launches;
  // Records the cursor and whether the preview is held at the moment the handler runs, not after.
  host.SetClickHandler(button, [&] { launches.push_back({CursorPosition(), fake->wizardOpen}); });

  emit fake->formActivated(1);
  (void)QTest::qWaitFor([&] { return launches.size() == std::size_t{1}; }, 2000);  // checked below
  EXPECT_EQ(launches.size(), std::size_t{1});
  EXPECT_EQ(launches[0].cursor, static_cast<int>(window->pageText().indexOf(QStringLiteral("<form action=b>"))) + 15);
  EXPECT_TRUE(launches[0].previewHeld);
  // The hold is released once the handler returns.
  EXPECT_FALSE(fake->wizardOpen);

  // A form post caught by the preview is reported in one message as name = value pairs, with the
  // posted value decoded for display.
  emit fake->postIntercepted(QUrl(QStringLiteral("file:///site/a")), "Item=Caf%E9");
  (void)QTest::qWaitFor([&] { return ui.messages().size() == std::size_t{1}; }, 2000);  // checked below
  EXPECT_EQ(ui.messages().size(), std::size_t{1});
  EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral(u"Item = Café")));
}

// Products placed, removed and moved from the preview, all with the source hidden.
TEST_F(PreviewPaneTest, TheNewProductsPlaceAndTheFormCommandsWorkFromThePreviewWithTheSourceHidden) {
  // Hiding the source is expected to bring up the preview, so the factory has already run here.
  Action("actionSource").trigger();
  ASSERT_NE(fake, nullptr);
  ASSERT_TRUE(window->textEdit()->isHidden());
  const QString text = window->pageText();
  const auto status = [&] { return window->statusBar()->currentMessage(); };

  // A place after paragraph 0 puts the cursor at the start of the next line, where the first form
  // begins, and the status names the paragraph's text.
  emit fake->placeClicked(QStringLiteral("p"), 0, true);
  EXPECT_EQ(CursorPosition(), text.indexOf(QStringLiteral("<form action=a>"))) << "on the line after the paragraph";
  ASSERT_TRUE(fake->place);
  EXPECT_EQ(fake->place->element, QStringLiteral("p"));
  EXPECT_TRUE(fake->place->after);
  EXPECT_EQ(status(), QStringLiteral(u"New product goes after \"Café\"."));
  // Moving the cursor away from the place clears the marked place in the preview.
  CursorBefore(QStringLiteral("value=Two"));
  EXPECT_FALSE(fake->place) << "the cursor left the place";

  int launchedAt = -1;
  auto* launch = new QAction(QStringLiteral("Vendix Form Wizard"), window.get());
  launch->setObjectName(QStringLiteral("Vendix Form Wizard"));
  QObject::connect(launch, &QAction::triggered, [&] { launchedAt = CursorPosition(); });
  // Adding after form 1 moves the cursor to the start of the third form, then fires the wizard
  // action.
  emit fake->addProductRequested(QStringLiteral("form"), 1, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return launchedAt >= 0; }, 2000));
  EXPECT_EQ(launchedAt, text.indexOf(QStringLiteral("<form action=c>")));
  ASSERT_TRUE(fake->place);
  EXPECT_EQ(fake->place->element, QStringLiteral("form"));

  QPlainTextEdit* edit = window->textEdit();
  // Removing form 1 drops the second form, offers undo in the status bar and clears the marked
  // place, since the page changed.
  emit fake->removeFormRequested(1);
  EXPECT_FALSE(window->pageText().contains(QStringLiteral("value=Two")));
  EXPECT_EQ(status(), QStringLiteral(u"Removed Two — Ctrl+Z brings it back"));
  EXPECT_FALSE(fake->place) << "the page changed";
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // The key goes to whatever widget has focus while the source is hidden; a single Ctrl+Z must
  // restore the whole removal.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window->pageText(), text) << "one undo step, on its key with the source hidden";
  EXPECT_EQ(status(), QString()) << "the way back is not told once taken";

  // The last form cannot move further down but can move up; `true` moves a form toward the top.
  EXPECT_FALSE(fake->moveOffered(2, false)) << "the last of the body";
  EXPECT_TRUE(fake->moveOffered(2, true));
  // Moves the third form above the second, leaving it after the first.
  emit fake->moveFormRequested(2, true);
  const QString moved = window->pageText();
  EXPECT_LT(moved.indexOf(QStringLiteral("value=Three")), moved.indexOf(QStringLiteral("value=Two")));
  EXPECT_GT(moved.indexOf(QStringLiteral("value=Three")), moved.indexOf(QStringLiteral("value=One")));
  // FormIndexAt takes a UTF-8 byte offset, while the cursor counts UTF-16 units; the paragraph's
  // non-ASCII character takes two bytes but one unit, so the two differ by one past it.
  const auto cursorOffset = static_cast<std::size_t>(moved.left(CursorPosition()).toUtf8().size());
  EXPECT_EQ(html::FormIndexAt(moved.toStdString(), cursorOffset), std::optional<std::size_t>(1))
      << "the cursor went with the form";
  // The moved form is now number 1; moving it down restores the starting order.
  emit fake->moveFormRequested(1, false);
  EXPECT_EQ(window->pageText(), text);
  edit->undo();
  // Each move is its own undo step: the first undo brings back the moved order, the second the
  // starting text.
  EXPECT_EQ(window->pageText(), moved) << "each move one step";
  edit->undo();
  EXPECT_EQ(window->pageText(), text);
}

}  // namespace
}  // namespace vendix::editor

namespace vendix::editor {
namespace {

// Loading web pictures is off by default, turned on only by its action, and the choice is kept in
// settings for later windows.
TEST_F(PreviewPaneTest, WebPicturesLoadOnlyWhenChosenAndTheChoiceIsKeptAcrossStarts) {
  Action("actionPreview").trigger();
  ASSERT_NE(fake, nullptr);
  EXPECT_FALSE(fake->webAssetsAllowed);
  QAction& web = Action("actionLoadWebAssets");
  EXPECT_FALSE(web.isChecked());
  web.trigger();
  // The flag reaches the existing preview at once, without rebuilding it.
  EXPECT_TRUE(fake->webAssetsAllowed);

  // The next window starts with it, and hands it to its preview when that is made.
  EditorWindow next(ui, *settings);
  FakePagePreview* nextFake = nullptr;
  // The factory is set before the preview is opened, so the preview built below comes from it.
  next.previewPane().setFactory([&] { return nextFake = new FakePagePreview; });
  EXPECT_TRUE(next.findChild<QAction*>(QStringLiteral("actionLoadWebAssets"))->isChecked());
  // Checking the action directly builds the preview at once, without waiting for a pause.
  next.findChild<QAction*>(QStringLiteral("actionPreview"))->setChecked(true);
  ASSERT_NE(nextFake, nullptr);
  EXPECT_TRUE(nextFake->webAssetsAllowed);
}

// The preview's own menu entry is expected to lead to the same result as the View menu's open in
// browser.
TEST_F(PreviewPaneTest, OpenInBrowserOfThePreviewsMenuOpensTheCopyAsTheViewMenuDoes) {
  // Copies for the browser go to this folder, inside the temporary directory.
  window->setPreviewFolder(dir.filePath(QStringLiteral("previews")));
  Action("actionPreview").trigger();
  ASSERT_NE(fake, nullptr);
  // Clearing first means anything shown below comes from the signal alone.
  ui.shown.clear();
  emit fake->openInBrowserRequested();
  ASSERT_FALSE(ui.shown.empty());
  // The opened address names an .html copy of the page rather than the source path.
  EXPECT_TRUE(ui.shown.back().text.endsWith(QStringLiteral(".html"))) << ui.shown.back().text.toStdString();
}

}  // namespace
}  // namespace vendix::editor
