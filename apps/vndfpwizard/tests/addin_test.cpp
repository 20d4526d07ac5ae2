/*
 * Tests the Vendix add-in inside the page editor. It checks what connecting adds to the menu bar
 * and toolbar, how the add-in registers itself, and how switched-off or broken add-ins are
 * handled. It also checks that the wizard, Add Product and the form commands read and edit the
 * form at the cursor, separately for each window. Each test starts the editor through AddInFixture
 * and queues dialog handlers on the recording interaction to play the user's part in the wizard.
 * It then checks the page text, the modified flag and the messages shown. The fixture's teardown
 * expects every queued handler to have been used.
 */
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPluginLoader>
#include <QStatusBar>
#include <QtPlugin>
#include <QTest>

#include "editor/addin_manager.h"
#include "apps/vndfpwizard/tests/addin_fixture.h"
#include "apps/vndfpwizard/vndfpwizard.h"

// Imports the statically linked plugin, so QPluginLoader::staticInstances lists it and the editor
// connects it as built in.
Q_IMPORT_PLUGIN(VndFPFormWizard)

namespace vendix::editor::testing {
namespace {

using AddInTest = AddInFixture;

// Looks for the add-in among the static plugin instances and returns null if none of them is a
// VndFPFormWizard.
VndFPFormWizard* TheAddIn() {
  for (QObject* instance : QPluginLoader::staticInstances())
    if (auto* addIn = qobject_cast<VndFPFormWizard*>(instance)) return addIn;
  return nullptr;
}

TEST_F(AddInTest, ConnectionAddsTheVendixMenuAtTheEndAndTheVendixToolbar) {
  EditorWindow& editor = Start();
  EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
  const QList<QAction*> menus = editor.menuBar()->actions();
  ASSERT_FALSE(menus.isEmpty());
  // The Vendix menu must be the last entry of the menu bar.
  QMenu* popup = menus.last()->menu();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->objectName(), QStringLiteral("Vendix"));
  // An access key of its own: V and E are taken by View and Edit.
  EXPECT_EQ(menus.last()->text(), QStringLiteral("Ve&ndix"));
  QStringList entries;
  // Each entry's text, followed by a space and its shortcut when it has one, so entries without a
  // shortcut show their text alone.
  for (QAction* action : popup->actions())
    entries << action->text() + (action->shortcut().isEmpty() ? QString() : " " + action->shortcut().toString());
  EXPECT_EQ(entries, QStringList({"Vendix Product Wizard Ctrl+Shift+W", "&Add Product Ctrl+Shift+N",
                                  "&Remove Product", "Move Product &Up", "Move Product &Down"}));
  QAction* entry = popup->actions().first();
  EXPECT_EQ(entry->objectName(), QStringLiteral("Vendix Product Wizard"));
  EXPECT_EQ(entry->text(), QStringLiteral("Vendix Product Wizard"));
  EXPECT_EQ(entry->toolTip(), QStringLiteral("Vendix Product Wizard"));
  EXPECT_FALSE(entry->isIconVisibleInMenu());  // caption only
  EXPECT_EQ(entry->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+W")));

  // Shown although the options say DisplayToolbar "0".
  QToolBar& bar = VendixToolbar();
  EXPECT_FALSE(bar.isHidden());
  // Exactly two buttons: the wizard first and Add Product last.
  ASSERT_EQ(bar.actions().size(), 2);
  EXPECT_EQ(bar.actions().last()->text(), QStringLiteral("Add Product"));
  QAction* button = bar.actions().first();
  EXPECT_EQ(button->text(), QStringLiteral("Vendix Form Wizard"));
  EXPECT_FALSE(button->icon().isNull());  // face 1187
  auto* tool = qobject_cast<QToolButton*>(bar.widgetForAction(button));
  ASSERT_NE(tool, nullptr);
  EXPECT_GE(tool->minimumWidth(), 80);
}

TEST_F(AddInTest, ConnectingAgainAddsNoSecondMenuOrToolbar) {
  EditorWindow& editor = Start();
  const auto menusBefore = editor.menuBar()->actions().size();
  VndFPFormWizard* addIn = TheAddIn();
  ASSERT_NE(addIn, nullptr);
  // Disconnects and then connects again with a fresh context. The unchanged menu count and the
  // single Vendix toolbar with two actions show that nothing was left behind or added twice.
  addIn->OnDisconnection(editor.host());
  QString error;
  ASSERT_TRUE(addIn->OnConnection(editor.host(), AddInContext{EditorName(), &editor, &ui, wizardSettings, {}}, &error));
  EXPECT_EQ(editor.menuBar()->actions().size(), menusBefore);
  EXPECT_EQ(editor.findChildren<QToolBar*>(QStringLiteral("Vendix")).size(), 1);
  EXPECT_EQ(VendixToolbar().actions().size(), 2);
}

TEST_F(AddInTest, RegistersItselfWithItsValuesOnFirstStart) {
  Start();
  // Starting over empty editor settings writes exactly one registration, the built-in add-in's
  // own.
  const std::vector<AddInRegistration> registered = ReadRegistrations(*settings);
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].progId, QStringLiteral("VndFPWizard.VndFPFormWizard"));
  EXPECT_EQ(registered[0].friendlyName, QStringLiteral("Vendix Form Wizard"));
  EXPECT_EQ(registered[0].description,
            QStringLiteral("This Add-In makes it simple to use Vendix with Vendix Page Editor.  \r\nIt will generate "
                           "all the necessary HTML simply by answering \r\na few questions about your product."));
  // Load behaviour 3 is what the add-in registers itself with. The next test shows that a
  // registration with 0 keeps it from connecting.
  EXPECT_EQ(registered[0].loadBehavior, 3);
  EXPECT_FALSE(registered[0].commandLineSafe);
}

TEST_F(AddInTest, AnAddInSwitchedOffIsNotConnected) {
  // A registration that already exists with load behaviour 0 is honoured and not overwritten.
  WriteRegistration(*settings, {QStringLiteral("VndFPWizard.VndFPFormWizard"), QStringLiteral("Vendix Form Wizard"), {}, 0, false});
  EditorWindow& editor = Start();
  EXPECT_EQ(editor.findChild<QToolBar*>(QStringLiteral("Vendix")), nullptr);
  EXPECT_EQ(ReadRegistrations(*settings).at(0).loadBehavior, 0);  // the user's choice stays
}

TEST_F(AddInTest, AddInsThatFailToLoadStayNamedInTheStatusBar) {
  WriteRegistration(*settings, {QStringLiteral("Gone.AddIn"), QStringLiteral("Gone Away"), {}, 3, false});
  const QString folder = dir.path() + QStringLiteral("/addins");
  ASSERT_TRUE(QDir().mkpath(folder));
  WriteBytes(folder + QStringLiteral("/libbroken.so"), "not a library");
  // A page opened right after start-up does not take the report away.
  EditorWindow& editor = Start(PageFile("<p>x</p>"), {folder});
  // One failure comes from the registration whose add-in cannot be found, and one from the file in
  // the add-ins folder that is not a library, hence two.
  ASSERT_EQ(failures.size(), 2) << failures.join(QLatin1Char('\n')).toStdString();
  // The failures are listed in the status-bar label named addInFailures.
  const QString status = Child<QLabel>(*editor.statusBar(), QStringLiteral("addInFailures")).text();
  EXPECT_TRUE(status.contains(QStringLiteral("libbroken.so"))) << status.toStdString();
  EXPECT_TRUE(status.contains(QStringLiteral("Gone Away"))) << status.toStdString();
  EXPECT_NE(editor.findChild<QToolBar*>(QStringLiteral("Vendix")), nullptr);  // the others still load
  EXPECT_TRUE(ui.shown.empty());  // no box
}

TEST_F(AddInTest, WithNoPageOpenTheReaderSaysSoAndTheWizardOpensAllTheSame) {
  Start();
  bool opened = false;
  // Stands in for the modal dialog: records whether the wizard form came up and answers Rejected.
  ui.dialogHandlers.push_back([&](QDialog& dialog) {
    opened = dialog.objectName() == QStringLiteral("frmFormWizard");
    return int(QDialog::Rejected);
  });
  ClickToolbarButton();
  EXPECT_TRUE(opened);
  const auto messages = ui.messages();
  // Exactly one message, the hint to open a page, even though the wizard still opened.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QStringLiteral("You will need to open (or create) a web page in Vendix Page Editor\r\n"
                                             "before inserting your HTML."));
}

TEST_F(AddInTest, MenuEntryAndToolbarButtonBothReadTheFormAtTheCursor) {
  const QString page = PageFile(ReadBytes(QStringLiteral(VENDIX_EXAMPLES "/shop.html")));
  EditorWindow& editor = Start(page);
  QStringList prices;
  // One handler per launch, used in the order queued.
  for (int i = 0; i < 2; ++i)
    ui.dialogHandlers.push_back([&](QDialog& dialog) {
      prices << Child<QLineEdit>(dialog, QStringLiteral("Price")).text();
      return int(QDialog::Rejected);
    });
  CursorAt(QStringLiteral("Qty:"));
  editor.menuBar()->actions().last()->menu()->actions().first()->trigger();
  CursorAt(QStringLiteral("Qty:"));
  ClickToolbarButton();
  // Both paths read the same form, whose Price field is 12.95 on the example page.
  EXPECT_EQ(prices, QStringList({QStringLiteral("12.95"), QStringLiteral("12.95")}));
  EXPECT_FALSE(editor.isModified());  // nothing inserted: the marker left again
}

TEST_F(AddInTest, TheWizardKeyRunsTheWizardFromTheSource) {
  EditorWindow& editor = Start(PageFile(ReadBytes(QStringLiteral(VENDIX_EXAMPLES "/shop.html"))));
  // The window must be shown, active and focused for the key sequence to reach the shortcut.
  editor.show();
  QApplication::setActiveWindow(&editor);
  editor.textEdit()->setFocus();
  bool opened = false;
  ui.dialogHandlers.push_back([&](QDialog& dialog) {
    opened = dialog.objectName() == QStringLiteral("frmFormWizard");
    return int(QDialog::Rejected);
  });
  // Ctrl+Shift+W is the shortcut of the menu entry checked in the first test.
  QTest::keyClick(editor.textEdit(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(opened);
}

// Add Product puts the new product after the page's last product form and opens the wizard
// there; the menu's commands act on the form at the cursor, each as one undo step, and are off
// where they do not apply.
TEST_F(AddInTest, AddProductAndTheMenusCommandsOnTheFormAtTheCursor) {
  EditorWindow& editor = Start();
  QMenu& popup = *editor.menuBar()->actions().last()->menu();
  QAction& add = Child<QAction>(popup, QStringLiteral("Add Product"));
  QAction& remove = Child<QAction>(popup, QStringLiteral("Remove Product"));
  QAction& down = Child<QAction>(popup, QStringLiteral("Move Product Down"));
  // Add Product stays off while no page is open.
  EXPECT_FALSE(add.isEnabled()) << "no page";
  ASSERT_TRUE(editor.openFile(PageFile(ReadBytes(QStringLiteral(VENDIX_EXAMPLES "/shop.html")))));
  const QString text = editor.pageText();
  CursorAt(QStringLiteral("<h1>"));
  // Add Product becomes enabled only some time after the page opens, so the test waits up to two
  // seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return add.isEnabled(); }, 2000));
  emit popup.aboutToShow();  // the form commands are checked as the menu opens
  // The cursor in the h1 is outside any form, so Remove and Move Down stay off.
  EXPECT_FALSE(remove.isEnabled());
  EXPECT_FALSE(down.isEnabled());

  // The "unread" value tells a wizard that never opened apart from one that showed an empty Price.
  QString price = QStringLiteral("unread");
  QString status;
  ui.dialogHandlers.push_back([&](QDialog& dialog) {
    price = Child<QLineEdit>(dialog, QStringLiteral("Price")).text();
    status = editor.statusBar()->currentMessage();
    return int(QDialog::Rejected);
  });
  CursorAt(QStringLiteral("Qty:"));
  ClickToolbarButton(QStringLiteral("Add Product"));
  // Add Product opens on a blank product even though the cursor was inside a form.
  EXPECT_EQ(price, QString()) << "a new product, not the form the cursor was in";
  EXPECT_TRUE(status.startsWith(QStringLiteral("New product goes after"))) << status.toStdString();
  const int cursor = editor.textEdit()->textCursor().position();
  // The cursor is left just after a form's closing tag and its line end. Opening the wizard there
  // changes nothing until Insert.
  EXPECT_TRUE(editor.pageText().left(cursor).endsWith(QStringLiteral("</form>\n"))) << cursor;
  EXPECT_FALSE(editor.isModified());

  CursorAt(QStringLiteral("Qty:"));
  emit popup.aboutToShow();
  EXPECT_TRUE(remove.isEnabled() && down.isEnabled());
  // Moving down puts the mug after the "New this season" text. A single undo then brings the page
  // back whole.
  down.trigger();
  EXPECT_GT(editor.pageText().indexOf(QStringLiteral("Blue Coffee Mug")),
            editor.pageText().indexOf(QStringLiteral("New this season")));
  editor.textEdit()->undo();
  EXPECT_EQ(editor.pageText(), text);
  CursorAt(QStringLiteral("Qty:"));
  remove.trigger();
  EXPECT_FALSE(editor.pageText().contains(QStringLiteral("Blue Coffee Mug")));
  EXPECT_EQ(editor.statusBar()->currentMessage(), QStringLiteral(u"Removed Blue Coffee Mug — Ctrl+Z brings it back"));
  editor.textEdit()->undo();
  EXPECT_EQ(editor.pageText(), text);
  editor.textEdit()->document()->setModified(false);
}

// Every window is served on its own: its buttons launch over its own page, also after another
// window was connected or closed.
TEST_F(AddInTest, EachWindowLaunchesOverItsOwnPage) {
  const std::string bytes = ReadBytes(QStringLiteral(VENDIX_EXAMPLES "/shop.html"));
  EditorWindow& first = Start(PageFile(bytes, QStringLiteral("first.html")));
  auto second = std::make_unique<EditorWindow>(ui, *settings);
  EXPECT_TRUE(second->connectAddIns({}, wizardSettings).isEmpty());
  ASSERT_TRUE(second->openFile(PageFile(bytes, QStringLiteral("second.html"))));

  // Queues a handler that switches to the second options tab and clicks cmdFP_2, which inserts the
  // view-cart HTML, then returns whatever result the dialog was left with.
  const auto insertViewCart = [this] {
    ui.dialogHandlers.push_back([](QDialog& dialog) {
      dialog.show();
      Child<QTabWidget>(dialog, QStringLiteral("SSOptionTab")).setCurrentIndex(1);
      Child<QPushButton>(dialog, QStringLiteral("cmdFP_2")).click();
      return dialog.result();
    });
  };
  const auto click = [](EditorWindow& window) {
    QToolBar* bar = window.findChild<QToolBar*>(QStringLiteral("Vendix"));
    ASSERT_NE(bar, nullptr);
    bar->actions().first()->trigger();
  };
  // Both windows share ui, so the handler queued here serves whichever window launches next.
  insertViewCart();
  click(first);
  EXPECT_TRUE(first.isModified());
  // Only the window whose button was pressed has its page changed.
  EXPECT_FALSE(second->isModified());

  first.close();
  // The fixture owns the first window. Resetting it destroys that window and its connection, and
  // the second window must still launch.
  window.reset();  // the first window is gone, its connection with it
  insertViewCart();
  click(*second);
  EXPECT_TRUE(second->isModified());
  // The inserted HTML carries the client code that SetUp wrote to the wizard settings.
  EXPECT_TRUE(second->pageText().contains(QStringLiteral("myshop"))) << second->pageText().toStdString();
  second->textEdit()->document()->setModified(false);
  second->close();
}

}  // namespace
}  // namespace vendix::editor::testing
