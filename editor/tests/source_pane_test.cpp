// View > Source: the source out of the way, the preview and the status bar left.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "editor/editor_window.h"
#include "editor/preview_pane.h"
#include "preview/testing/fake_page_preview.h"
#include "wizard/testing/recording_interaction.h"

namespace vendix::editor {
namespace {

using preview::testing::FakePagePreview;
using wizard::testing::RecordingInteraction;

// Each test starts with a five-line page.html open. Settings live in a file in the test's
// temporary folder, so they carry across Start() calls within one test.
class SourcePaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("editor.ini")), QSettings::IniFormat);
    path = dir.filePath(QStringLiteral("page.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body>\n<p>one</p>\n<p>two</p>\n</body></html>\n");
    file.close();
    Start();
    ASSERT_TRUE(window->openFile(path));
  }
  // A new window on the same settings, as the next start of the program.
  void Start() {
    window.reset();
    // Cleared so that PreviewShown is false until the new window's factory makes a preview.
    fake = nullptr;
    window = std::make_unique<EditorWindow>(ui, *settings);
    // Each preview the pane builds is recorded in fake, so tests can check its visibility and
    // focus.
    window->previewPane().setFactory([this] { return fake = new FakePagePreview; });
    window->show();
    window->activateWindow();
    // The key clicks in CtrlU go to QApplication::focusWidget, which needs the window to be
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  QAction& Action(const char* name) { return *window->findChild<QAction*>(QLatin1String(name)); }
  bool SourceShown() const { return window->textEdit()->isVisible(); }
  bool PreviewShown() const { return fake && fake->isVisible(); }
  // Sent to the focused widget, as a real keystroke would be, so the shortcut must work from
  // whichever pane holds the keyboard.
  void CtrlU() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::ControlModifier); }

  QTemporaryDir dir;
  std::unique_ptr<QSettings> settings;
  RecordingInteraction ui;
  std::unique_ptr<EditorWindow> window;
  QString path;
  FakePagePreview* fake = nullptr;
};

TEST_F(SourcePaneTest, CtrlUHidesTheSourceOpeningThePreviewAndMovesTheKeyboardBetweenThem) {
  QAction& source = Action("actionSource");
  EXPECT_TRUE(source.isCheckable());
  const QList<QAction*> view = window->findChild<QMenu*>(QStringLiteral("menuView"))->actions();
  // Source sits directly below Preview in the View menu.
  EXPECT_EQ(view.indexOf(&source), view.indexOf(&Action("actionPreview")) + 1);
  window->textEdit()->setFocus();

  CtrlU();  // the preview was closed: the window never shows neither
  EXPECT_FALSE(SourceShown());
  EXPECT_TRUE(PreviewShown());
  EXPECT_TRUE(Action("actionPreview").isChecked());
  EXPECT_TRUE(window->statusBar()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), fake);

  CtrlU();
  EXPECT_TRUE(SourceShown());
  EXPECT_TRUE(PreviewShown());
  EXPECT_EQ(QApplication::focusWidget(), window->textEdit());

  // Hides the source again, so the next line closes the last pane still shown.
  CtrlU();
  Action("actionPreview").trigger();  // closing the preview brings the source back
  EXPECT_TRUE(SourceShown());
  EXPECT_TRUE(source.isChecked());
  EXPECT_EQ(QApplication::focusWidget(), window->textEdit());
}

TEST_F(SourcePaneTest, FindReplaceAndGoToLineShowTheHiddenSource) {
  for (const char* name : {"actionFind", "actionReplace", "actionGoToLine"}) {
    SCOPED_TRACE(name);
    Action("actionSource").trigger();
    ASSERT_FALSE(SourceShown());
    // One answer per round, for the prompt Go to Line opens.
    ui.promptAnswers.push_back(QStringLiteral("3"));
    Action(name).trigger();
    EXPECT_TRUE(SourceShown());
    EXPECT_TRUE(Action("actionSource").isChecked());
  }
  EXPECT_EQ(window->textEdit()->textCursor().blockNumber(), 2) << "Go to Line still went to its line";

  // Enter in the find bar left open while the source was hidden shows the text it searches.
  Action("actionFind").trigger();
  auto* field = window->findChild<QLineEdit*>(QStringLiteral("findField"));
  ASSERT_NE(field, nullptr);
  QTest::keyClicks(field, QStringLiteral("two"));
  Action("actionSource").trigger();
  ASSERT_FALSE(SourceShown());
  field->setFocus();
  // Return in the field searches for "two" while the source is still hidden.
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(SourceShown());
  EXPECT_EQ(QApplication::focusWidget(), field) << "the keyboard stays in the bar";
  EXPECT_EQ(window->textEdit()->textCursor().selectedText(), QStringLiteral("two"));
}

TEST_F(SourcePaneTest, TheHiddenSourceIsKeptAcrossStartsAndShownWithoutAPage) {
  Action("actionSource").trigger();
  Start();
  EXPECT_TRUE(SourceShown()) << "no page: the text box says how to open one";
  // Shown only because no page is open; the saved choice to hide it is unchanged.
  EXPECT_FALSE(Action("actionSource").isChecked());
  ASSERT_TRUE(window->openFile(path));
  // The preview appears after openFile returns, so the check waits up to two seconds for it before
  // looking at the source.
  ASSERT_TRUE(QTest::qWaitFor([&] { return PreviewShown(); }, 2000));
  EXPECT_FALSE(SourceShown());

  // With no page open the text box is shown again, whatever the saved choice.
  ASSERT_TRUE(window->closePage());
  EXPECT_TRUE(SourceShown());
  ASSERT_TRUE(window->openFile(path));
  EXPECT_FALSE(SourceShown());
  // Showing the source by hand replaces the saved choice, so the page opened after the next
  // Start() keeps it shown.
  Action("actionSource").trigger();  // shown again by the user: the next start shows it
  Start();
  ASSERT_TRUE(window->openFile(path));
  ASSERT_TRUE(QTest::qWaitFor([&] { return PreviewShown(); }, 2000));
  EXPECT_TRUE(SourceShown());
}

}  // namespace
}  // namespace vendix::editor
