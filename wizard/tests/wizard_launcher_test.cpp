/*
 * Runs whole launches through LaunchFromClick over an in-memory TextPage. The launcher reads the
 * page at its cursor, takes the first-run steps when no FirstLoad of "1" is stored, opens the
 * wizard window and writes any insertion into the page. Dialog handlers are taken in the order
 * dialogs open, so a dialog opened from inside the window's handler takes the next handler queued.
 * CompleteWindowTest drives the real option editor, value, discount and options dialogs, while
 * LaunchHooks lets a test put in its own options dialog or a failing page-change step. Results are
 * checked in the page body and the stored settings.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <stdexcept>

#include "generate/form_options.h"
#include "generate/product_forms.h"
#include "host/text_page.h"
#include "settings/memory_store_io.h"
#include "settings/settings_keys.h"
#include "wizard/form_wizard.h"
#include "wizard/html_box.h"
#include "wizard/testing/recording_interaction.h"
#include "wizard/wizard_launcher.h"

namespace vendix::wizard::testing {
namespace {

class WizardLauncherTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(ui.scriptUsedUp()); }

  std::string Stored(std::string_view key) {
    return store.ReadSetting(kSettingsApplication, kMainSection, key, "<absent>");
  }
  void Launch(TextPage& page) {
    // The request is built afresh for each launch from the fixture's members, so hooks a test
    // changes before calling Launch take effect.
    LaunchRequest request{page, state, store, ui, QStringLiteral("FrontPage")};
    request.hooks = hooks;
    LaunchFromClick(request);
  }

  MemoryStoreServices io;
  SettingsStore store{"/cfg/Vendix.ini", "Vendix", io.services()};
  RecordingInteraction ui;
  PageState state;
  UsMoneyFormat money;
  PlainNumberTest numbers;
  // Money and number formats are passed in and the remaining members start empty; tests set
  // pageChanged or runOptionsDialog by name.
  LaunchHooks hooks{&money, &numbers, {}, {}, {}};
};

// A launch as the user sees it: the real option editor, value, discount and options dialogs.
class CompleteWindowTest : public WizardLauncherTest {
 protected:
  void SetUp() override {
    // FirstLoad "1" skips the first-run message and options dialog, so the first queued handler
    // meets the wizard window itself; the generated HTML posts to client code "shop".
    ASSERT_TRUE(store.WriteSetting(kSettingsApplication, kMainSection, "FirstLoad", "1").ok());
    ASSERT_TRUE(store.WriteSetting(kSettingsApplication, kMainSection, "ClientCode", "shop").ok());
  }

  template <typename T = QWidget>
  static T& Get(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found) throw std::runtime_error(std::string("no control ") + name);
    return *found;
  }
  static void Type(QWidget& window, const char* name, const char* text) {
    Get<QLineEdit>(window, name).setText(QString::fromUtf8(text));
  }
  static void Click(QWidget& window, const char* name) { Get<QPushButton>(window, name).click(); }
  static void Step(QWidget& window, int index) { Get<QTabWidget>(window, "SSItemTab").setCurrentIndex(index); }
  static std::string Html(QWidget& window) { return BoxText(Get<QPlainTextEdit>(window, "HTMLCode")); }

  /// The next dialog shown is `objectName`; `work` fills it in and presses its buttons.
  void Expect(const char* objectName, std::function<void(QDialog&)> work) {
    // The handler checks the dialog's object name and does the work only on a match, so a dialog
    // opening out of order fails the check instead of being driven as the expected one.
    ui.dialogHandlers.push_back([name = QLatin1String(objectName), work = std::move(work)](QDialog& dialog) {
      EXPECT_EQ(dialog.objectName(), name);
      if (dialog.objectName() == name) work(dialog);
      return dialog.result();
    });
  }
  /// A page with one paragraph, the cursor at the end of its body.
  static std::unique_ptr<TextPage> MugsPage() {
    const std::string text = "<body>\r\n<p>Mugs</p>\r\n</body>";
    auto page = std::make_unique<TextPage>(text);
    // The cursor sits at "</body>", so an insertion lands after the paragraph. EXPECT is used
    // because a failed ASSERT needs a void function.
    EXPECT_TRUE(page->SetCursor(text.find("</body>")));
    return page;
  }
  /// The user adds a value to the selected option in the value dialog.
  void AddValue(QDialog& window, const char* value, const char* price) {
    // The handler is queued before the click, because the click opens the value dialog modally and
    // it takes the next handler at once.
    Expect("frmAddOption", [=](QDialog& dialog) {
      Type(dialog, "txtOptionValue", value);
      Type(dialog, "txtPriceValue", price);
      Click(dialog, "btnAddOption_0");
    });
    Click(window, "btnAddOptionValue");
  }
};

TEST_F(CompleteWindowTest, AnOptionWithTwoValuesAndADiscountReachTheHtmlAndThePage) {
  const std::unique_ptr<TextPage> page = MugsPage();
  // This handler takes the wizard window. The discount dialog it opens by clicking cmdQuantity
  // takes the handler queued after this one.
  Expect("frmFormWizard", [this](QDialog& window) {
    window.show();
    Type(window, "Item", "Mug");
    Type(window, "Price", "4");
    Click(window, "cmdQuantity");  // answered below, before the click
    Step(window, 1);
    // promptAnswers supplies the option name to the prompt that AddOptionButton raises.
    ui.promptAnswers.push_back(QStringLiteral("Colour"));
    Click(window, "AddOptionButton");
    AddValue(window, "Red", "+1");
    AddValue(window, "Blue", "");
    // Two rows in the tree show that both value dialogs were filled in and accepted.
    EXPECT_EQ(Get<QTreeWidget>(window, "OptionItemsList").topLevelItemCount(), 2);
    Step(window, 2);
    const std::string html = Html(window);
    EXPECT_NE(html.find("Colour"), std::string::npos) << html;
    EXPECT_NE(html.find("Red"), std::string::npos) << html;
    EXPECT_NE(html.find("Blue"), std::string::npos) << html;
    // "1-3:10" is looked for as the HTML's form of the discount row entered as 1, 3 and 10.
    EXPECT_NE(html.find("1-3:10"), std::string::npos) << html;
    Click(window, "cmdFP_0");
  });
  // The discount dialog opened from step 1, ahead of the window's own handler finishing.
  ui.dialogHandlers.push_back([](QDialog& dialog) {
    EXPECT_EQ(dialog.objectName(), QStringLiteral("AddQtyDiscount"));
    Type(dialog, "FromValue_0", "1");
    Type(dialog, "ToValue_0", "3");
    Type(dialog, "PriceValue_0", "10");
    Click(dialog, "Command1");
    return dialog.result();
  });
  Launch(*page);
  // The option value and the discount reach the page body, and the original paragraph is still
  // there.
  const std::string body = page->BodyHTML();
  EXPECT_NE(body.find("Red"), std::string::npos) << body;
  EXPECT_NE(body.find("1-3:10"), std::string::npos) << body;
  EXPECT_NE(body.find("<p>Mugs</p>"), std::string::npos);
}

TEST_F(CompleteWindowTest, InsertRefusedForABlankFieldKeepsTheProductAndGoesBackToIt) {
  const std::unique_ptr<TextPage> page = MugsPage();
  Expect("frmFormWizard", [this](QDialog& window) {
    window.show();
    Type(window, "Item", "Mug");
    // The price is left blank while an option exists, so Insert must refuse.
    Type(window, "Price", "");
    Step(window, 1);
    ui.promptAnswers.push_back(QStringLiteral("Colour"));
    Click(window, "AddOptionButton");
    Step(window, 2);
    Click(window, "cmdFP_0");
    ASSERT_EQ(ui.messages().size(), 1u);
    // The refusal keeps the window open on step 1 with focus in the blank Price field, and the
    // item and option are kept.
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("Click Back")));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Get<QTabWidget>(window, "SSItemTab").currentIndex(), 0);
    EXPECT_EQ(window.focusWidget(), &Get<QLineEdit>(window, "Price"));
    EXPECT_EQ(Get<QLineEdit>(window, "Item").text(), QStringLiteral("Mug"));
    EXPECT_EQ(Get<QListWidget>(window, "OptionList").count(), 1);
    Click(window, "cmdNavigate_2");
  });
  Launch(*page);
  // Closing afterwards leaves the body text as it was.
  EXPECT_EQ(page->BodyHTML(), "\r\n<p>Mugs</p>\r\n");
}

TEST_F(CompleteWindowTest, TheWindowKeepsOneSizeOnEveryStep) {
  TextPage page("<body>A</body>");
  Expect("frmFormWizard", [this](QDialog& window) {
    window.show();
    // processEvents lets layout and resize events run before each size is read; the steps 1, 2, 0,
    // 1 visit every tab and come back.
    QCoreApplication::processEvents();
    const QSize first = window.size();
    for (int step : {1, 2, 0, 1}) {
      Step(window, step);
      QCoreApplication::processEvents();
      EXPECT_EQ(window.size(), first) << "step " << step + 1;
    }
    Click(window, "cmdNavigate_2");
  });
  Launch(page);
}

TEST_F(CompleteWindowTest, AProductReadBackShowsInTheEditorAndTheDiscountRows) {
  WizardModel model;
  model.fields.Item = "Mug";
  model.fields.Price = "4";
  // The discount row runs from 5 with an empty upper bound at a price of -1; the option holds two
  // values, Red with a price change and Blue.
  model.fields.discountRows[0] = {"5", "", "-1"};
  model.colOptions->push_back({"Colour", "Red:price=+1;Blue", "Drop Down List"});
  FormOptions options;
  options.clientCode = "shop";
  // ProcessStep generates the form the page holds; putting the cursor on "Mug" makes the launch
  // read it back.
  ProcessStep(model, 2, options, money);
  const std::string text = "<body>\r\n" + model.fields.HTMLCode + "</body>";
  TextPage page(text);
  ASSERT_TRUE(page.SetCursor(text.find("Mug")));
  Expect("frmFormWizard", [this](QDialog& window) {
    window.show();
    auto& list = Get<QListWidget>(window, "OptionList");
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Colour"));
    EXPECT_EQ(list.currentRow(), 0) << "the first option shows its values";
    EXPECT_EQ(Get<QTreeWidget>(window, "OptionItemsList").topLevelItemCount(), 2);
    // Queued inside the window's handler just before cmdQuantity opens the discount dialog, so it
    // sees the row read back from the page.
    Expect("AddQtyDiscount", [](QDialog& dialog) {
      EXPECT_EQ(Get<QLineEdit>(dialog, "FromValue_0").text(), QStringLiteral("5"));
      EXPECT_EQ(Get<QLineEdit>(dialog, "PriceValue_0").text(), QStringLiteral("-1"));
      Click(dialog, "Command1");
    });
    Click(window, "cmdQuantity");
    Click(window, "cmdNavigate_2");
  });
  Launch(page);
}

TEST_F(CompleteWindowTest, AnOptionDeletedOnStepTwoComesBackWithEditUndo) {
  TextPage page("<body>A</body>");
  Expect("frmFormWizard", [this](QDialog& window) {
    window.show();
    Type(window, "Item", "Mug");
    Type(window, "Price", "4");
    Step(window, 1);
    ui.promptAnswers.push_back(QStringLiteral("Size"));
    Click(window, "AddOptionButton");
    AddValue(window, "S", "");
    AddValue(window, "M", "+1");
    auto& undo = Get<QAction>(window, "mnuUndo");
    auto& edit = Get<QMenu>(window, "mnuEdit");
    EXPECT_TRUE(edit.actions().contains(&undo));
    EXPECT_TRUE(edit.actions().contains(&Get<QAction>(window, "mnuRedo")));

    Click(window, "DeleteOptionButton");  // at once, no question
    // The deletion happens at once and leaves a note naming the option and the undo shortcut.
    EXPECT_EQ(Get<QListWidget>(window, "OptionList").count(), 0);
    EXPECT_EQ(Get<QLabel>(window, "lblChangeNote").text().toStdString(),
              "Deleted the option Size \u2014 Ctrl+Z brings it back");
    ASSERT_TRUE(undo.isEnabled());
    // Undo restores the option with both values and selects it again.
    undo.trigger();
    EXPECT_EQ(Get<QListWidget>(window, "OptionList").currentItem()->text(), QStringLiteral("Size"));
    EXPECT_EQ(Get<QTreeWidget>(window, "OptionItemsList").topLevelItemCount(), 2);

    Step(window, 2);  // the option changes are step 2's
    // On step 3 Undo is disabled, and the restored option reaches the HTML.
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_NE(Html(window).find("Size"), std::string::npos);
    Click(window, "cmdNavigate_2");
  });
  Launch(page);
}

TEST_F(CompleteWindowTest, MultipleItemsChosenInToolsOptionsEnableCreateNewProduct) {
  TextPage page("<body>A</body>");
  Expect("frmFormWizard", [this](QDialog& window) {
    window.show();
    Expect("frmOptions", [](QDialog& dialog) {
      // Index 1 of the multi-item format list turns multiple items on; after OK the window enables
      // cmdNewItem on step 3, and the choice is stored as "1".
      Get<QComboBox>(dialog, "cmbMultiItemFormat").setCurrentIndex(1);
      Click(dialog, "cmdOk");
    });
    // The options dialog's handler is queued before the menu action opens it.
    Get<QAction>(window, "mnuOptions").trigger();
    Type(window, "Item", "Mug");
    Type(window, "Price", "4");
    Step(window, 2);
    EXPECT_TRUE(Get<QPushButton>(window, "cmdNewItem").isEnabled());
    Click(window, "cmdNavigate_2");
  });
  Launch(page);
  EXPECT_EQ(Stored("MultiItemChoice"), "1");
}

TEST_F(CompleteWindowTest, TheWindowBecomesActiveAfterTheValueDialog) {
  TextPage page("<body>A</body>");
  Expect("frmFormWizard", [this](QDialog& window) {
    window.show();
    Type(window, "Item", "Mug");
    Type(window, "Price", "4");
    Step(window, 2);
    // The HTML is first shown non-empty on step 3, so the later check shows it was emptied once
    // the value dialog closed through btnAddOption_1.
    ASSERT_FALSE(Html(window).empty());
    Step(window, 1);
    ui.promptAnswers.push_back(QStringLiteral("Size"));
    Click(window, "AddOptionButton");
    Expect("frmAddOption", [](QDialog& dialog) { Click(dialog, "btnAddOption_1"); });
    Click(window, "btnAddOptionValue");
    EXPECT_TRUE(Html(window).empty());
    Click(window, "cmdNavigate_2");
  });
  Launch(page);
}

TEST_F(CompleteWindowTest, APreflightFindingShowsAboveTheHtmlBoxAndInsertGoesOn) {
  TextPage page("<body>A</body>");
  Expect("frmFormWizard", [this](QDialog& window) {
    window.show();
    Type(window, "Item", "Mug");
    Type(window, "Price", "4 dollars");  // set without leaving the field: its own check did not run
    Step(window, 2);
    auto& line = Get<QLabel>(window, "lblPreflight");
    // On step 3 the preflight label is visible, and it reports the price as not a number.
    EXPECT_TRUE(line.isVisible());
    EXPECT_TRUE(line.text().contains(QStringLiteral("Price \"4 dollars\" is not a number"))) << line.text().toStdString();
    const QWidget& box = Get<QWidget>(window, "HTMLCode");
    // The label's bottom edge, mapped into window coordinates, must sit no lower than the HTML
    // box's top, allowing one pixel.
    EXPECT_LT(line.mapTo(&window, QPoint(0, line.height())).y(), box.mapTo(&window, QPoint(0, 0)).y() + 1);
    // A long line wraps within its fixed height instead of ending in "...".
    EXPECT_TRUE(line.wordWrap());
    // A height of at least three line spacings gives wrapped text room inside the fixed height.
    EXPECT_GE(line.height(), 3 * line.fontMetrics().lineSpacing());
    Click(window, "cmdFP_0");
  });
  Launch(page);
  // The finding only warns: Insert still puts the product into the page.
  EXPECT_NE(page.BodyHTML().find("Mug"), std::string::npos) << "Insert was not blocked";
}

// A failure while the page takes the HTML is caught in the Insert button's own slot: it never
// crosses the window's event loop, and the user is told.
TEST_F(CompleteWindowTest, AnInsertionThatFailsIsReportedInsideTheWindow) {
  TextPage page("<body>A</body>");
  // pageChanged runs as the page takes the HTML; making it throw simulates a failure partway
  // through an insertion.
  hooks.pageChanged = [] { throw std::runtime_error("the page broke"); };
  Expect("frmFormWizard", [](QDialog& window) {
    window.show();
    Get<QTabWidget>(window, "SSOptionTab").setCurrentIndex(1);
    Click(window, "cmdFP_2");
    EXPECT_FALSE(window.isVisible());  // the closing rule holds
  });
  // The exception must not leave Launch; it is reported as one error message that carries its
  // text.
  EXPECT_NO_THROW(Launch(page));
  const auto messages = ui.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].icon, MessageIcon::Error);
  EXPECT_TRUE(messages[0].text.contains(QStringLiteral("the page broke"))) << messages[0].text.toStdString();
}

TEST_F(CompleteWindowTest, ThePagesOwnCartIsNamedAndOfferedForThisLaunch) {
  // The page already has a cart form posting to client code "myshop" while the store says "shop";
  // the cursor sits just after "<p>" in the next paragraph.
  const std::string text =
      "<body>\r\n<form method=post action=\"/cgi-bin/vendix.exe/myshop-AddItem\">x</form>\r\n<p>A</p>\r\n</body>";
  TextPage page(text);
  ASSERT_TRUE(page.SetCursor(text.find("<p>A") + 3));
  Expect("frmFormWizard", [this](QDialog& window) {
    window.show();
    Type(window, "Item", "Mug");
    Type(window, "Price", "4");
    Step(window, 2);
    auto& line = Get<QLabel>(window, "lblPreflight");
    auto& use = Get<QPushButton>(window, "cmdUsePageCart");
    EXPECT_TRUE(line.isVisible());
    EXPECT_TRUE(line.text().startsWith(QStringLiteral("This page's cart forms post to client code \"myshop\""))) 
        << line.text().toStdString();
    // Until the button is clicked, the generated HTML posts to the stored client code.
    EXPECT_NE(Html(window).find("vendix.exe/shop-AddItem"), std::string::npos);
    ASSERT_TRUE(use.isVisible());
    // One click switches this form to the page's client code, hides the button, and drops "myshop"
    // from the preflight line.
    use.click();  // one click
    EXPECT_NE(Html(window).find("vendix.exe/myshop-AddItem"), std::string::npos) << Html(window);
    EXPECT_FALSE(use.isVisible());
    EXPECT_FALSE(line.text().contains(QStringLiteral("myshop")));
    Click(window, "cmdFP_0");
  });
  Launch(page);
  EXPECT_EQ(Stored("ClientCode"), "shop") << "the stored settings change through Options only";
  // The inserted form's opening tag ends in CR LF, the page's own line ends.
  EXPECT_NE(page.BodyHTML().find("vendix.exe/myshop-AddItem\">\r\n"), std::string::npos);
}

TEST_F(WizardLauncherTest, TheFirstRunOptionsDialogStartsWithThePagesCart) {
  // No FirstLoad is stored here, so the launch runs the first-run options dialog. That dialog
  // starts from the client code and CGI directory of the form already on the page.
  TextPage page("<body><form method=post action=\"/shop/vendix.exe/myshop-AddItem\">x</form>|</body>");
  ui.dialogHandlers.push_back([](QDialog& dialog) {
    EXPECT_EQ(dialog.objectName(), QStringLiteral("frmOptions"));
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cmbClientCode"))->currentText(), QStringLiteral("myshop"));
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cmbCgiDirectory"))->currentText(), QStringLiteral("/shop/"));
    dialog.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    return dialog.result();
  });
  // The wizard window that follows is closed at once.
  ui.dialogHandlers.push_back([](QDialog& window) {
    window.findChild<QPushButton*>(QStringLiteral("cmdNavigate_2"))->click();
    return window.result();
  });
  Launch(page);
  // Accepting the dialog stores both values taken from the page.
  EXPECT_EQ(Stored("ClientCode"), "myshop");
  EXPECT_EQ(Stored("LastCGIDir"), "/shop/");
}

TEST_F(WizardLauncherTest, FirstRunShowsTheMessageThenTheRealOptionsDialog) {
  TextPage page("<body>A</body>");
  // The real options dialog opens after the first-run message. The client code typed into it is
  // stored, and the window's view-cart HTML then uses it.
  ui.dialogHandlers.push_back([this](QDialog& dialog) {
    EXPECT_EQ(dialog.objectName(), QStringLiteral("frmOptions"));
    EXPECT_EQ(ui.messages().size(), 1u) << "the message comes first";
    dialog.findChild<QComboBox*>(QStringLiteral("cmbClientCode"))->setEditText(QStringLiteral("myshop"));
    dialog.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    return dialog.result();
  });
  ui.dialogHandlers.push_back([](QDialog& window) {
    EXPECT_EQ(window.objectName(), QStringLiteral("frmFormWizard"));
    window.show();
    window.findChild<QTabWidget*>(QStringLiteral("SSOptionTab"))->setCurrentIndex(1);
    EXPECT_NE(BoxText(*window.findChild<QPlainTextEdit*>(QStringLiteral("ViewCartHTML"))).find("vendix.exe/myshop-"),
              std::string::npos);
    window.findChild<QPushButton*>(QStringLiteral("cmdNavigate_2"))->click();
    return window.result();
  });
  Launch(page);
  ASSERT_GE(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.startsWith(
      QStringLiteral("Since this is the first time you are running the Vendix Form Wizard for FrontPage,")));
  EXPECT_EQ(Stored("ClientCode"), "myshop");
  // FirstLoad becomes "1" once the first run is done.
  EXPECT_EQ(Stored("FirstLoad"), "1");
}

TEST_F(WizardLauncherTest, FirstLaunchShowsTheMessageThenTheOptionsDialog) {
  TextPage page("<body>A|B</body>");
  int optionsShown = 0;
  // The hook stands in for the options dialog. It runs once for the first run and once more from
  // the Options menu, which gives the count of two.
  hooks.runOptionsDialog = [&](CurrentSettings& current) {
    ++optionsShown;
    EXPECT_EQ(ui.messages().size(), 1u) << "the message comes first";
    current.ClientCode = "shop";  // as Apply would
  };
  ui.dialogHandlers.push_back([&](QDialog& window) {
    window.show();
    window.findChild<QTabWidget*>(QStringLiteral("SSOptionTab"))->setCurrentIndex(1);
    EXPECT_NE(BoxText(*window.findChild<QPlainTextEdit*>(QStringLiteral("ViewCartHTML"))).find("vendix.exe/shop-"),
              std::string::npos);
    // "&Options" in the menu runs the same dialog.
    window.findChild<QAction*>(QStringLiteral("mnuOptions"))->trigger();
    window.findChild<QPushButton*>(QStringLiteral("cmdNavigate_2"))->click();
    return window.result();
  });
  Launch(page);
  ASSERT_GE(ui.messages().size(), 1u);
  // The first-run message has the wizard's title and no icon.
  EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Vendix Form Wizard"));
  EXPECT_EQ(ui.messages()[0].icon, MessageIcon::None);
  EXPECT_TRUE(ui.messages()[0].text.startsWith(
      QStringLiteral("Since this is the first time you are running the Vendix Form Wizard for FrontPage,")));
  EXPECT_EQ(optionsShown, 2);
  EXPECT_EQ(Stored("ClientCode"), "shop");
  EXPECT_EQ(Stored("FirstLoad"), "1");
  // A stored Left value shows the window saved its position when it closed.
  EXPECT_NE(Stored("Left"), "<absent>") << "the window saved its position";
}

TEST_F(WizardLauncherTest, AMultipleItemFormReadBackIsWrittenBackAsOne) {
  ASSERT_TRUE(store.WriteSetting(kSettingsApplication, kMainSection, "FirstLoad", "1").ok());
  WizardModel model;
  FormOptions options;
  options.clientCode = "test";
  options.multiItem = true;
  // With multiItem on, two products are generated into colItems, NewItem starting each next one;
  // they are then joined into a single multiple-item form.
  for (const char* name : {"Red Mug", "Blue Mug"}) {
    model.fields.Item = name;
    model.fields.Price = "4";
    ProcessStep(model, 2, options, money);
    model.NewItem();
  }
  const std::string html = MakeMultiItemForm(model.colItems, model.presence, model.intMaxOptions, options, money);
  const std::string text = "<body>\r\n" + html + "</body>";
  TextPage page(text);
  // The cursor on the first product makes the launch read the whole form back.
  ASSERT_TRUE(page.SetCursor(text.find("Red Mug")));
  ui.dialogHandlers.push_back([](QDialog& window) {
    window.show();
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("Item"))->text(), QStringLiteral("Red Mug"));
    window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"))->setCurrentIndex(2);
    // cmdNewItem is enabled on step 3 for the multiple-item form read back.
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("cmdNewItem"))->isEnabled());
    return QDialog::Rejected;
  });
  Launch(page);
  // Closing without an insertion leaves the body exactly as it was before the launch.
  EXPECT_EQ(page.BodyHTML(), "\r\n" + html) << "closed without an insertion: the marker left again";
}

}  // namespace
}  // namespace vendix::wizard::testing
