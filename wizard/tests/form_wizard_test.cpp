/*
 * Drives the wizard's main window end to end through WizardFixture. Open builds it for a host
 * name. Type, Line, Box, Tabs, Button and Find reach controls by object name. ui records message
 * boxes, opened URLs and dialogs, inserted records what insert buttons hand over, and Stored reads
 * saved settings. The tests cover captions and access keys, the three product steps and their
 * Back/Next state, numeric checks on leaving fields, placement in twips, closing, activation hooks
 * and the dialogs of a launch. Many send FocusOut or key events directly and then process events,
 * since field checks run after the focus change.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <QTest>

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QRadioButton>
#include <QToolButton>

#include "wizard/field_help.h"
#include "wizard/form_utilities.h"
#include "wizard/about_form.h"
#include "wizard/discount_dialog.h"
#include "wizard/launch_dialogs.h"
#include "wizard/option_value_dialog.h"
#include "wizard/options_dialog.h"
#include "wizard/testing/access_key_clashes.h"
#include "wizard/tests/wizard_fixture.h"

namespace vendix::wizard::testing {
namespace {

using FormWizardTest = WizardFixture;

// With the default host, the caption, step 3's tab and all six insert buttons, cmdFP_0 to cmdFP_5,
// name FrontPage.
TEST_F(FormWizardTest, CaptionsNameTheHost) {
  Open();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Vendix Form Wizard for FrontPage"));
  EXPECT_EQ(window->objectName(), QStringLiteral("frmFormWizard"));
  EXPECT_EQ(Tabs("SSItemTab").tabText(2), QStringLiteral("3:  &Insert into FrontPage"));
  for (int index = 0; index <= 5; ++index)
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("cmdFP_%1").arg(index)).text(), QStringLiteral("Insert into FrontPage"))
        << index;
}

// The Item field must hold the focus as soon as the window is shown.
TEST_F(FormWizardTest, TypingStartsInTheItemName) {
  Open();
  window->show();
  EXPECT_EQ(window->focusWidget(), &Find<QLineEdit>(QStringLiteral("Item")));
}

// Over its host the wizard is the host's modal dialog, and comes back from a window manager that
// minimises it anyway. On its own it is the program's window, minimised like any.
TEST_F(FormWizardTest, AMinimisedWizardComesBackOverItsHostAndStaysMinimisedOnItsOwn) {
  // Runs once with a host widget as owner and once with none. Two rounds of event processing let
  // the minimise request and the window's reaction to it both be handled before the state is read.
  QWidget host;
  for (QWidget* owner : {&host, static_cast<QWidget*>(nullptr)}) {
    Open(QStringLiteral("FrontPage"), true, owner);
    EXPECT_EQ(window->windowType(), owner ? Qt::Dialog : Qt::Window);
    // An owned window has neither minimise nor maximise hint; an unowned one has only the minimise
    // hint.
    EXPECT_EQ(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
              owner ? Qt::WindowFlags() : Qt::WindowMinimizeButtonHint);
    window->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(static_cast<bool>(window->windowState() & Qt::WindowMinimized), owner == nullptr);
    window.reset();
  }
}

// Whatever the host's name, Alt+M inserts: underlined where the name has an "m", and named in
// step 3's hint; on the cart tabs too.
TEST_F(FormWizardTest, InsertAnswersAltMOnEveryHost) {
  // Each case pairs a host name with the expected step 3 tab text and insert caption. The & goes
  // before the first "m" or "M" of the caption, an & in the name is doubled so it shows as itself,
  // and a name without an m gives the button no access key. Alt+M must still insert in every case.
  const struct {
    QString host;
    QString tab;
    QString insert;
  } cases[] = {
      {"shop.html", "3:  &Insert into shop.html", "Insert into shop.ht&ml"},
      {"cafe2.html", "3:  &Insert into cafe2.html", "Insert into cafe2.ht&ml"},
      {"MENU.HTM", "3:  &Insert into MENU.HTM", "Insert into &MENU.HTM"},
      {"R&D.html", "3:  &Insert into R&&D.html", "Insert into R&&D.ht&ml"},
      {"FrontPage", "3:  &Insert into FrontPage", "Insert into FrontPage"},
      {"the Clipboard", "3:  &Insert into the Clipboard", "Insert into the Clipboard"},
      {"<b>", "3:  &Insert into <b>", "Insert into <b>"},
  };
  // Activates the window and waits for it, so the key click is sent to the widget that really
  // holds the focus.
  const auto pressAltM = [this] {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host.toStdString());
    inserted.clear();
    Open(c.host);
    EXPECT_EQ(Tabs("SSItemTab").tabText(2), c.tab);
    EXPECT_EQ(Button("cmdFP_0").text(), c.insert);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vendix Form Wizard for ") + c.host);
    EXPECT_TRUE(Find<QLabel>(QStringLiteral("lblCopyHint"))
                    .text()
                    .startsWith(QStringLiteral("Alt+M inserts the code into %1. (").arg(c.host)));
    Type("Item", QStringLiteral("Mug"));
    Type("Price", QStringLiteral("5"));
    Tabs("SSItemTab").setCurrentIndex(2);
    // The focus goes to the code box, so Alt+M is pressed from a control with no access key of its
    // own.
    Find<QPlainTextEdit>(QStringLiteral("HTMLCode")).setFocus();
    pressAltM();
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].first, InsertButton::HTMLCode);
    window.reset();
  }
  // A FrontPage window on the cart page shows Alt+M reaching the view-cart insert button as well,
  // though "FrontPage" has no m to underline.
  inserted.clear();
  Open(QStringLiteral("FrontPage"));
  Tabs("SSOptionTab").setCurrentIndex(1);
  pressAltM();
  ASSERT_EQ(inserted.size(), 1u);
  EXPECT_EQ(inserted[0].first, InsertButton::ViewCart);
}

// Two visible captions on one access letter make Alt+letter only move the focus between them:
// on every tab and step, each letter the window shows belongs to one control.
TEST_F(FormWizardTest, NoTwoVisibleCaptionsShareAnAccessKey) {
  // shop.html gives Insert an access key, so its letter takes part in the check. Every outer page
  // is visited, and on page 0 every step. The inner loop breaks after one pass on the other pages,
  // because steps are only switched on page 0.
  Open(QStringLiteral("shop.html"));
  QTabWidget& outer = Tabs("SSOptionTab");
  QTabWidget& steps = Tabs("SSItemTab");
  for (int page = 0; page < outer.count(); ++page) {
    for (int step = 0; step < steps.count(); ++step) {
      outer.setCurrentIndex(page);
      if (page == 0) steps.setCurrentIndex(step);
      QCoreApplication::processEvents();
      EXPECT_EQ(AccessKeyClashes(*window), QStringList()) << "tab " << page << ", step " << step;
      if (page != 0) break;
    }
  }
}

// Pins each tab, step, navigation button, menu and action caption together with its access key,
// and F1 as the Help action's shortcut.
TEST_F(FormWizardTest, TabsStepsAndMenusCarryTheirCaptions) {
  Open();
  const QStringList outer = {"&Add To Shopping Cart", "Manage Shopping Cart", "&Order Status", "C&ustomer Log On"};
  for (int i = 0; i < outer.size(); ++i) EXPECT_EQ(Tabs("SSOptionTab").tabText(i), outer[i]);
  EXPECT_EQ(Tabs("SSItemTab").tabText(0), QStringLiteral("Step 1:  Enter &Product Details"));
  EXPECT_EQ(Tabs("SSItemTab").tabText(1), QStringLiteral("Step &2:  Enter Product Options"));
  const QStringList cart = {"&View Shopping Cart", "&Empty Shopping Cart", "Shopping Cart Summary"};
  for (int i = 0; i < cart.size(); ++i) EXPECT_EQ(Tabs("SSCartTab").tabText(i), cart[i]);
  EXPECT_EQ(Button("cmdNavigate_0").text(), QStringLiteral("<< &Back"));
  EXPECT_EQ(Button("cmdNavigate_1").text(), QStringLiteral("&Next >>"));
  EXPECT_EQ(Button("cmdNavigate_2").text(), QStringLiteral("&Close"));
  EXPECT_EQ(Button("cmdNewItem").text(), QStringLiteral("Create New Product"));

  const std::pair<const char*, const char*> menus[] = {{"mnuFile", "&File"}, {"mnuTools", "&Tools"},
                                                       {"mnuHelpMenu", "&Help"}};
  for (const auto& [name, title] : menus) EXPECT_EQ(Find<QMenu>(QLatin1String(name)).title(), QLatin1String(title));
  const std::pair<const char*, const char*> actions[] = {
      {"mnuExit", "E&xit"}, {"mnuOptions", "&Options"}, {"mnuHelp", "&Help"}, {"mnuAbout", "&About"}};
  for (const auto& [name, text] : actions) EXPECT_EQ(Find<QAction>(QLatin1String(name)).text(), QLatin1String(text));
  EXPECT_EQ(Find<QAction>(QStringLiteral("mnuHelp")).shortcut(), QKeySequence(Qt::Key_F1));
}

// View cart starts on method 1 and order status on method 3. No empty-cart or logon radio button
// is checked before its tab is first shown. Back and Create New Product start disabled, and the
// option editor area already has a layout to take an editor.
TEST_F(FormWizardTest, FieldsStartWithTheirInitialContents) {
  Open();
  EXPECT_EQ(Line("Qty").text(), QStringLiteral("1"));
  EXPECT_EQ(Line("CurrencySymbol").text(), QStringLiteral("$"));
  EXPECT_EQ(Line("bwAddItemText").text(), QStringLiteral("Add To Shopping Cart"));
  EXPECT_TRUE(Line("Item").text().isEmpty());
  EXPECT_EQ(Line("bwViewItemText").text(), QStringLiteral("View Shopping Cart"));
  EXPECT_EQ(Line("bwEmptyItemText").text(), QStringLiteral("Empty Shopping Cart"));
  EXPECT_EQ(Line("txtHeight").text(), QStringLiteral("100"));
  EXPECT_EQ(Line("txtWidth").text(), QStringLiteral("250"));
  EXPECT_EQ(Line("txtOrderStatus").text(), QStringLiteral("Order Status"));
  EXPECT_EQ(Line("txtLogonText").text(), QStringLiteral("Log In"));
  EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("bwMethodView_1")).isChecked());
  EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("bwMethodOrder_3")).isChecked());
  for (const char* name : {"bwMethodEmpty_0", "bwMethodEmpty_1", "bwMethod3_3", "bwMethod3_2"})
    EXPECT_FALSE(Find<QRadioButton>(QLatin1String(name)).isChecked()) << name;
  EXPECT_FALSE(Button("cmdNavigate_0").isEnabled());
  EXPECT_FALSE(Button("cmdNewItem").isEnabled());
  EXPECT_NE(Find<QWidget>(QStringLiteral("optionEditorArea")).layout(), nullptr);
}

// Filling step 1 and pressing Next twice must reach step 3. Its HTML must hold the client's
// AddItem URL, the item and the part number, keep CR LF line ends, equal the model's HTMLCode and
// come with one record in colItems. Inserting hands over that exact text and, with RetainItem
// unset, hides the window.
TEST_F(FormWizardTest, FillStepOneNextNextShowsTheForm) {
  Open();
  Type("Item", "Blue Mug");
  Type("Price", "12.95");
  Type("PartNo", "M-1");
  Button("cmdNavigate_1").click();
  EXPECT_EQ(Tabs("SSItemTab").currentIndex(), 1);
  Button("cmdNavigate_1").click();
  EXPECT_EQ(Tabs("SSItemTab").currentIndex(), 2);
  const std::string html = Box("HTMLCode");
  EXPECT_NE(html.find("/cgi-bin/vendix.exe/test-AddItem"), std::string::npos) << html;
  EXPECT_NE(html.find("Blue Mug"), std::string::npos) << html;
  EXPECT_NE(html.find("M-1"), std::string::npos) << html;
  EXPECT_NE(html.find("\r\n"), std::string::npos) << "line ends stay CR LF";
  EXPECT_EQ(html, window->model().fields.HTMLCode);
  ASSERT_EQ(window->model().colItems.size(), 1u);

  Button("cmdFP_0").click();
  ASSERT_EQ(inserted.size(), 1u);
  EXPECT_EQ(inserted[0].first, InsertButton::HTMLCode);
  EXPECT_EQ(inserted[0].second, html);
  EXPECT_FALSE(window->isVisible()) << "an insertion closes the window unless RetainItem";
}

TEST_F(FormWizardTest, BackAndNextFollowTheStep) {
  Open();
  QPushButton& back = Button("cmdNavigate_0");
  QPushButton& next = Button("cmdNavigate_1");
  struct Case {
    QPushButton* press;
    int step;
    bool backEnabled, nextEnabled;
  };
  // Each case presses a button only if it is enabled and gives the step and button states expected
  // afterwards. The first Back press is skipped because Back starts disabled, and Next is off on
  // step 3.
  const Case cases[] = {{&back, 0, false, true}, {&next, 1, true, true}, {&next, 2, true, false},
                        {&back, 1, true, true},  {&back, 0, false, true}};
  for (const Case& c : cases) {
    if (c.press->isEnabled()) c.press->click();
    EXPECT_EQ(Tabs("SSItemTab").currentIndex(), c.step);
    EXPECT_EQ(back.isEnabled(), c.backEnabled) << c.step;
    EXPECT_EQ(next.isEnabled(), c.nextEnabled) << c.step;
  }
}

// Jumping from step 1 straight to step 3 by its tab must generate the form just as Next does, and
// set the buttons for step 3.
TEST_F(FormWizardTest, StepThreeTabClickedFromStepOneGenerates) {
  Open();
  Type("Item", "Cap");
  Type("Price", "5");
  Tabs("SSItemTab").setCurrentIndex(2);
  EXPECT_NE(Box("HTMLCode").find("Cap"), std::string::npos);
  EXPECT_TRUE(Button("cmdNavigate_0").isEnabled());
  EXPECT_FALSE(Button("cmdNavigate_1").isEnabled());
}

// With nothing typed, step 3's box holds a message about fields left blank instead of a form.
TEST_F(FormWizardTest, MissingFieldsShowTheRequiredFieldMessage) {
  Open();
  Tabs("SSItemTab").setCurrentIndex(2);
  EXPECT_NE(Box("HTMLCode").find("left blank"), std::string::npos) << Box("HTMLCode");
}

// Sets MultiItemChoice both in the store and in the in-memory settings. Create New Product must
// return to a blank step 1 with Qty back to 1 and stay enabled. The second product's step 3 must
// list both records, with two in colItems.
TEST_F(FormWizardTest, CreateNewProductInMultipleItemsMode) {
  ASSERT_TRUE(store.WriteSetting(kSettingsApplication, kMainSection, "MultiItemChoice", "1").ok());
  settings.MultiItemChoice = 1;
  Open();
  Type("Item", "First");
  Type("Price", "1");
  Tabs("SSItemTab").setCurrentIndex(2);
  QPushButton& create = Button("cmdNewItem");
  EXPECT_TRUE(create.isEnabled());
  create.click();
  EXPECT_EQ(Tabs("SSItemTab").currentIndex(), 0);
  EXPECT_TRUE(Line("Item").text().isEmpty());
  EXPECT_TRUE(Line("Price").text().isEmpty());
  EXPECT_EQ(Line("Qty").text(), QStringLiteral("1"));
  EXPECT_FALSE(Button("cmdNavigate_0").isEnabled());
  EXPECT_TRUE(create.isEnabled()) << "never disabled again";

  Type("Item", "Second");
  Type("Price", "2");
  Tabs("SSItemTab").setCurrentIndex(2);
  EXPECT_EQ(window->model().colItems.size(), 2u);
  const std::string html = Box("HTMLCode");
  EXPECT_NE(html.find("First"), std::string::npos);
  EXPECT_NE(html.find("Second"), std::string::npos);
}

// With the default of one item per form, the button stays off even on step 3.
TEST_F(FormWizardTest, CreateNewProductStaysDisabledWithOneItemPerForm) {
  Open();
  Tabs("SSItemTab").setCurrentIndex(2);
  EXPECT_FALSE(Button("cmdNewItem").isEnabled());
}

// Each help button's box must use the window caption as title and the information icon, and show
// FieldHelpText for that index.
TEST_F(FormWizardTest, EveryHelpButtonShowsItsText) {
  Open();
  for (int index = kFirstHelpButton; index <= kLastHelpButton; ++index) {
    ui.clear();
    Find<QToolButton>(QStringLiteral("HelpButton_%1").arg(index)).click();
    ASSERT_EQ(ui.messages().size(), 1u) << index;
    const Shown box = ui.messages().front();
    EXPECT_EQ(box.title, QStringLiteral("Vendix Form Wizard for FrontPage"));
    EXPECT_EQ(box.icon, MessageIcon::Information);
    EXPECT_EQ(box.text.toStdString(), *FieldHelpText(index)) << index;
    EXPECT_EQ(Find<QToolButton>(QStringLiteral("HelpButton_%1").arg(index)).text(), QStringLiteral("?"));
  }
}

// Close must hide the window, empty colItems and the typed fields, and store the position in
// twips: 300 × 15 = 4500 and 150 × 15 = 2250.
TEST_F(FormWizardTest, ClosingSavesThePositionAndDropsTheRecords) {
  Open();
  window->move(300, 150);
  Type("Item", "Kept");
  Type("Price", "3");
  Tabs("SSItemTab").setCurrentIndex(2);
  ASSERT_EQ(window->model().colItems.size(), 1u);
  Button("cmdNavigate_2").click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(window->model().colItems.empty());
  EXPECT_TRUE(window->model().fields.Item.empty());
  // 96 logical dots per inch offscreen: 15 twips a pixel.
  EXPECT_EQ(Stored("Left"), "4500");
  EXPECT_EQ(Stored("Top"), "2250");
}

// The Exit action must save a position too; Stored gives "<absent>" for a key never written.
TEST_F(FormWizardTest, ExitClosesTheSameWay) {
  Open();
  Find<QAction>(QStringLiteral("mnuExit")).trigger();
  EXPECT_FALSE(window->isVisible());
  EXPECT_NE(Stored("Left"), "<absent>");
}

// Escape sent to the window must leave it visible.
TEST_F(FormWizardTest, EscapeDoesNotCloseTheWindow) {
  Open();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &escape);
  EXPECT_TRUE(window->isVisible());
  window->close();
}

// Stored twips are turned back into pixels at 96 dpi: 1500 / 15 = 100 and 750 / 15 = 50.
TEST_F(FormWizardTest, ASavedPositionIsUsedAgain) {
  ASSERT_TRUE(store.WriteSetting(kSettingsApplication, kMainSection, "Left", "1500").ok());
  ASSERT_TRUE(store.WriteSetting(kSettingsApplication, kMainSection, "Top", "750").ok());
  Open();
  EXPECT_EQ(window->pos(), QPoint(100, 50));
  window->close();
}

// 900000 twips is 60000 pixels, off any screen, so the window must open at a position inside the
// primary screen.
TEST_F(FormWizardTest, APositionOnNoScreenIsCentred) {
  ASSERT_TRUE(store.WriteSetting(kSettingsApplication, kMainSection, "Left", "900000").ok());
  ASSERT_TRUE(store.WriteSetting(kSettingsApplication, kMainSection, "Top", "900000").ok());
  Open();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_TRUE(screen.contains(window->pos())) << window->pos().x() << "," << window->pos().y();
  window->close();
}

// Making the window active lets setFocus really move the focus to Price. Leaving "abc" by tab must
// show the error, empty both the field and the model's Price, and keep the focus in Price.
TEST_F(FormWizardTest, PriceThatIsNoNumberIsRefused) {
  Open();
  QApplication::setActiveWindow(window.get());
  Line("Price").setFocus();
  Type("Price", "abc");
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&Line("Price"), &leave);
  QCoreApplication::processEvents();  // the check runs after the focus change
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Price must be numeric.  Please re-enter"));
  EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Error);
  EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Vendix Form Wizard"));
  EXPECT_TRUE(Line("Price").text().isEmpty());
  EXPECT_TRUE(window->model().fields.Price.empty());
  EXPECT_EQ(QApplication::focusWidget(), &Line("Price"));
  window->close();
}

// The cases run in order in one window, each typed and then left with the mouse reason. Weight and
// shipping must be numbers but may be empty. Qty takes a semicolon list of numbers but not an
// empty item, and not an empty field. Negative prices pass.
TEST_F(FormWizardTest, NumericChecksOnLeavingEachField) {
  Open();
  struct Case {
    const char* field;
    QString text;
    QString message;  // empty: accepted
  };
  const Case cases[] = {
      {"Price", "12.50", ""},
      {"Weight", "12 lbs", "Weight must be numeric.  Please re-enter"},
      {"Shipping", "x", "Shipping must be numeric.  Please re-enter"},
      {"Weight", "", ""},
      {"Qty", "1;5;10", ""},
      {"Qty", "1;;5", "Error in QtyDrop, values must be numeric.  Please re-enter"},
      {"Qty", "", "Qty must be numeric.  Please re-enter"},
      {"Price", "-1.5", ""},
  };
  for (const Case& c : cases) {
    ui.clear();
    Type(c.field, c.text);
    QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(&Line(c.field), &leave);
    QCoreApplication::processEvents();
    if (c.message.isEmpty()) {
      EXPECT_TRUE(ui.messages().empty()) << c.field << " " << c.text.toStdString();
      EXPECT_EQ(Line(c.field).text(), c.text);
    } else {
      ASSERT_EQ(ui.messages().size(), 1u) << c.field;
      EXPECT_EQ(ui.messages()[0].text, c.message);
      EXPECT_TRUE(Line(c.field).text().isEmpty());
    }
  }
  window->close();
}

// The step must already have moved once the Alt+N press and release are delivered.
TEST_F(FormWizardTest, AnAccessKeyClicksItsButtonAtOnce) {
  Open();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(Tabs("SSItemTab").currentIndex(), 1) << "Next clicked before any further key";
  window->close();
}

// An Alt+letter that no access key takes types nothing, wherever the focus is.
TEST_F(FormWizardTest, AnAltLetterOfNoKeyTypesNothing) {
  // Alt+Q matches no access key, and Alt+M belongs to Insert, which is on a step not shown, so
  // neither may type a letter: only the plain S is added, giving "Mugs". In step 3's code box,
  // Alt+Q must neither change the text nor insert.
  Open();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  Type("Item", QStringLiteral("Mug"));
  Line("Item").setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::AltModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);  // Insert's, not shown in step 1
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S);
  EXPECT_EQ(Line("Item").text().toStdString(), "Mugs");
  Tabs("SSItemTab").setCurrentIndex(2);
  auto& code = Find<QPlainTextEdit>(QStringLiteral("HTMLCode"));
  code.setFocus();
  const QString html = code.toPlainText();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::AltModifier);
  EXPECT_EQ(code.toPlainText().toStdString(), html.toStdString());
  EXPECT_TRUE(inserted.empty());
  window->close();
}

// Clicks Next with the mouse while Price holds "abc". messagesAtClick starts at 99, so a click
// that never arrives also fails. The click must reach Next with no message yet and move to the
// second step. The queued check then shows its message and empties Price.
TEST_F(FormWizardTest, TheClickThatLeftANumericFieldReachesItsButton) {
  Open();
  QApplication::setActiveWindow(window.get());
  Line("Price").setFocus();
  Type("Price", "abc");
  std::size_t messagesAtClick = 99;
  QObject::connect(&Button("cmdNavigate_1"), &QPushButton::clicked, window.get(),
                   [&] { messagesAtClick = ui.messages().size(); });
  QTest::mouseClick(&Button("cmdNavigate_1"), Qt::LeftButton);
  EXPECT_EQ(messagesAtClick, 0u) << "the box came before the click";
  EXPECT_EQ(Tabs("SSItemTab").currentIndex(), 1);
  QCoreApplication::processEvents();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Price must be numeric.  Please re-enter"));
  EXPECT_TRUE(Line("Price").text().isEmpty());
  window->close();
}

// In the first block the window is destroyed while its LaunchDialogs still exist. In the second,
// the LaunchDialogs goes first and must leave the window without a setButtons hook.
TEST_F(FormWizardTest, TheLaunchsDialogsBelongToTheWindowAndMayGoWithIt) {
  Open();
  {
    LaunchDialogs dialogs(*window, store, settings, ui, numbers);
    dialogs.attach();
    EXPECT_EQ(dialogs.optionValue().parentWidget(), window.get());
    EXPECT_EQ(dialogs.discount().parentWidget(), window.get());
    EXPECT_EQ(dialogs.options().parentWidget(), window.get());
    window.reset();  // the window takes its dialogs along; the launch's end finds nothing to unload
  }
  Open();
  {
    LaunchDialogs dialogs(*window, store, settings, ui, numbers);
    dialogs.attach();
  }
  // The launch ended first: the window's hooks are gone and use nothing of it.
  EXPECT_FALSE(window->setButtons);
  window->close();
}

// Each dialog is parented to a window moved to the corner. Its position must equal what CenterForm
// gives, on the first and second showing alike, and it must have neither minimise nor maximise
// hint.
TEST_F(FormWizardTest, DialogsOpenCentredOnTheScreenNotOverAMovedWizard) {
  Open();
  window->move(0, 0);
  AboutForm about(window->wizardTitle(), window.get());
  DiscountDialog discount(ui, numbers, window.get());
  OptionValueDialog value(ui, numbers, window.get());
  OptionsDialog options(store, settings, ui, window->hostName(), window.get());
  for (QDialog* dialog : std::initializer_list<QDialog*>{&about, &discount, &value, &options}) {
    // A fixed-size window offers nothing to minimise or maximise.
    EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    const QPoint placed = dialog->pos();
    CenterForm(*dialog);
    EXPECT_EQ(dialog->pos(), placed) << dialog->objectName().toStdString() << " is where CenterForm puts it";
    // The first showing and the later ones open at one place.
    for (int showing = 0; showing < 2; ++showing) {
      dialog->show();
      QCoreApplication::processEvents();
      EXPECT_EQ(dialog->pos(), placed) << dialog->objectName().toStdString();
      dialog->hide();
    }
  }
  window->close();
}

// A FocusOut with the active-window reason, as when another application takes over, runs no check:
// "abc" stays and no message appears.
TEST_F(FormWizardTest, SwitchingToAnotherApplicationChecksNothing) {
  Open();
  Type("Price", "abc");
  QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(&Line("Price"), &away);
  QCoreApplication::processEvents();
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(Line("Price").text(), QStringLiteral("abc"));
  window->close();
}

// setButtons counts activations. The first show calls it once. Deactivating and reactivating, and
// hiding and showing again, add nothing and keep the code. Closing the About box calls it again
// and empties the code box. Going to step 2 and back to step 3 regenerates the code with still one
// record.
TEST_F(FormWizardTest, BecomingActiveOnlyOnFirstShowAndAfterOwnDialogs) {
  int setButtonsCalls = 0;
  Open(QStringLiteral("FrontPage"), false);
  window->setButtons = [&] { ++setButtonsCalls; };
  window->show();
  EXPECT_EQ(setButtonsCalls, 1);

  Type("Item", "Mug");
  Type("Price", "4");
  Tabs("SSItemTab").setCurrentIndex(2);
  ASSERT_FALSE(Box("HTMLCode").empty());

  // Another application takes the focus and gives it back.
  QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
  QApplication::sendEvent(window.get(), &deactivate);
  QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(&Line("Item"), &away);
  QApplication::sendEvent(window.get(), &activate);
  window->hide();
  window->show();
  EXPECT_FALSE(Box("HTMLCode").empty());
  EXPECT_EQ(setButtonsCalls, 1);

  // The About box closes: the code box empties; the next arrival regenerates it (the model never
  // lists one record twice).
  ui.dialogHandlers.push_back([](QDialog& about) {
    EXPECT_EQ(about.objectName(), QStringLiteral("AboutForm"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Vendix Form Wizard for FrontPage"));
    return QDialog::Accepted;
  });
  Find<QAction>(QStringLiteral("mnuAbout")).trigger();
  EXPECT_TRUE(Box("HTMLCode").empty());
  EXPECT_EQ(setButtonsCalls, 2);
  Tabs("SSItemTab").setCurrentIndex(1);
  Tabs("SSItemTab").setCurrentIndex(2);
  EXPECT_NE(Box("HTMLCode").find("Mug"), std::string::npos);
  EXPECT_EQ(window->model().colItems.size(), 1u);
  window->close();
}

// With the hooks set, the Options action and the quantity button call them, and after Options the
// code box is empty, as after About.
TEST_F(FormWizardTest, DialogHooksRunAndTheWindowBecomesActiveAfter) {
  int options = 0, discounts = 0;
  Open(QStringLiteral("FrontPage"), false);
  window->showOptionsDialog = [&] { ++options; };
  window->showDiscountDialog = [&] { ++discounts; };
  window->show();
  Type("Item", "Mug");
  Type("Price", "4");
  Tabs("SSItemTab").setCurrentIndex(2);
  Find<QAction>(QStringLiteral("mnuOptions")).trigger();
  EXPECT_EQ(options, 1);
  EXPECT_TRUE(Box("HTMLCode").empty());
  Tabs("SSItemTab").setCurrentIndex(0);
  Button("cmdQuantity").click();
  EXPECT_EQ(discounts, 1);
  window->close();
}

// Without hooks, the Options action and cmdQuantity are disabled.
TEST_F(FormWizardTest, WithoutDialogHooksTheirEntriesAreNotOffered) {
  Open();
  EXPECT_FALSE(Find<QAction>(QStringLiteral("mnuOptions")).isEnabled());
  EXPECT_FALSE(Button("cmdQuantity").isEnabled());
  window->close();
}

// The Help action must record a single OpenUrl request for HelpPageAddress.
TEST_F(FormWizardTest, HelpMenuAndF1OpenTheOnlineHelp) {
  Open();
  Find<QAction>(QStringLiteral("mnuHelp")).trigger();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].kind, Shown::Kind::OpenUrl);
  EXPECT_EQ(ui.shown[0].text, HelpPageAddress());
  window->close();
}

// No browser at all, or an opener that starts and then fails: either way the user is told.
TEST_F(FormWizardTest, HelpThatNoBrowserCanShowSaysSo) {
  Open();
  // openSucceeds false stands for no opener at all. openSucceeds true followed by
  // answerOpenedUrls(false) stands for one that starts and then reports failure. Both must give
  // one warning naming the address, while a reported success gives no message.
  for (const bool openerStarts : {false, true}) {
    ui.clear();
    ui.openSucceeds = openerStarts;
    Find<QAction>(QStringLiteral("mnuHelp")).trigger();
    ui.answerOpenedUrls(false);
    const auto messages = ui.messages();
    ASSERT_EQ(messages.size(), 1u) << openerStarts;
    EXPECT_EQ(messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(messages[0].text.contains(HelpPageAddress())) << messages[0].text.toStdString();
  }
  ui.clear();
  ui.openSucceeds = true;
  Find<QAction>(QStringLiteral("mnuHelp")).trigger();
  ui.answerOpenedUrls(true);
  EXPECT_TRUE(ui.messages().empty());
  window->close();
}

// setOptionEditor must move the given widget into optionEditorArea, whose parent chain then owns
// it, so the test deletes nothing itself.
TEST_F(FormWizardTest, OptionEditorGoesIntoStepTwo) {
  Open();
  auto* editor = new QWidget;
  editor->setObjectName(QStringLiteral("OptionEditor"));
  window->setOptionEditor(editor);
  EXPECT_EQ(editor->parentWidget(), &Find<QWidget>(QStringLiteral("optionEditorArea")));
  window->close();
}

// Step 2's tab answers Alt+2 from step 1's boxes, with the product typed so far.
TEST_F(FormWizardTest, AltTwoShowsStepTwo) {
  // Alt+2 pressed from Price must switch to step 2 and leave Price's "5" as typed.
  Open();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  Type("Item", QStringLiteral("Mug"));
  Type("Price", QStringLiteral("5"));
  Line("Price").setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::AltModifier);
  EXPECT_EQ(Tabs("SSItemTab").currentIndex(), 1);
  EXPECT_EQ(Line("Price").text(), QStringLiteral("5"));
  window->close();
}

}  // namespace
}  // namespace vendix::wizard::testing
