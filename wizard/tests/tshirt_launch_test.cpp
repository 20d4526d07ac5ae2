// A T-shirt set up through the launched window's controls with "Add Next" and "Paste Values",
// then saved as two option sets and added again in a new launch: the cart's type fields agree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "settings/memory_store_io.h"
#include "settings/settings_keys.h"
#include "wizard/testing/recording_interaction.h"
#include "wizard/wizard_launcher.h"

namespace vendix::wizard::testing {
namespace {

// The expected hidden fields: a "d-" prefix, the option name and its values separated by ";", and
// a price change after ":price=" on the values that have one.
const QStringList kTShirtTypeFields = {
    R"(<input type=hidden name="t1" value="d-Size;S;M;L;XL:price=+2;XXL:price=+3">)",
    R"(<input type=hidden name="t2" value="d-Colour;Red;Navy;White;Black">)",
};

class TShirtLaunchTest : public ::testing::Test {
 protected:
  // Every launch starts from these settings, and the hooks point at the fixture's money and number
  // formats.
  void SetUp() override {
    ASSERT_TRUE(store.WriteSetting(kSettingsApplication, kMainSection, "ClientCode", "test").ok());
    ASSERT_TRUE(store.WriteSetting(kSettingsApplication, kMainSection, "FirstLoad", "1").ok());
    hooks.money = &money;
    hooks.numbers = &numbers;
  }
  // Any queued prompt answer or dialog handler still unused at the end fails the test.
  void TearDown() override { EXPECT_TRUE(ui.scriptUsedUp()); }

  /// One launch; `work` acts on step 2 of the shown window, then the t-fields of step 3 are read.
  QStringList Launch(const std::function<void()>& work) {
    QStringList typeFields;
    // The launched window arrives as the dialog passed to execDialog. The handler fills Item and
    // Price, moves to step 2 (index 1), runs work, then reads the fields and rejects the window.
    // typeFields is filled by the handler during LaunchOnClipboard and then returned.
    ui.dialogHandlers.push_back([&](QDialog& shown) {
      window = &shown;
      shown.show();
      Find<QLineEdit>("Item").setText(QStringLiteral("T-shirt"));
      Find<QLineEdit>("Price").setText(QStringLiteral("15"));
      Steps().setCurrentIndex(1);
      work();
      typeFields = TypeFields();
      shown.close();
      return QDialog::Rejected;
    });
    LaunchOnClipboard(store, ui, hooks);
    return typeFields;
  }

  template <class T>
  T& Find(const char* name) {
    T* found = window->findChild<T*>(QLatin1String(name));
    // Throwing with the control's name makes a missing control fail the test plainly instead of
    // dereferencing null.
    if (!found) throw std::runtime_error(std::string("no control ") + name);
    return *found;
  }
  QTabWidget& Steps() { return Find<QTabWidget>("SSItemTab"); }
  void Click(const char* name) { Find<QAbstractButton>(name).click(); }
  void AddOption(const char* name) {
    // The name is queued before the click, because the button's prompt takes its answer from
    // promptAnswers.
    ui.promptAnswers.push_back(QLatin1String(name));
    Click("AddOptionButton");
  }
  QStringList TypeFields() {
    // The HTML is read on step 3 (index 2), then the window goes back to index 1 so later work
    // continues on step 2.
    Steps().setCurrentIndex(2);
    const QString html = Find<QPlainTextEdit>("HTMLCode").toPlainText();
    QStringList fields;
    // Matches each hidden input named t followed by digits, in document order.
    static const QRegularExpression typeField(QStringLiteral(R"(<input type=hidden name="t\d+"[^>]*>)"));
    for (const QRegularExpressionMatch& match : typeField.globalMatch(html)) fields << match.captured();
    Steps().setCurrentIndex(1);
    return fields;
  }

  /// Sizes with "Add Next" (XL and XXL dearer), colours with "Paste Values".
  void SetUpTShirt() {
    AddOption("Size");
    // Queued before the click on btnAddOptionValue, because that click opens the value dialog and
    // execDialog takes the next handler. Each size is entered with its price change and added with
    // btnAddNext, then btnAddOption_1 closes the dialog.
    ui.dialogHandlers.push_back([this](QDialog& dialog) {
      const struct {
        const char* value;
        const char* price;
      } sizes[] = {{"S", ""}, {"M", ""}, {"L", ""}, {"XL", "+2"}, {"XXL", "+3"}};
      for (const auto& size : sizes) {
        dialog.findChild<QLineEdit*>(QStringLiteral("txtOptionValue"))->setText(QLatin1String(size.value));
        dialog.findChild<QLineEdit*>(QStringLiteral("txtPriceValue"))->setText(QLatin1String(size.price));
        dialog.findChild<QPushButton*>(QStringLiteral("btnAddNext"))->click();
      }
      dialog.findChild<QPushButton*>(QStringLiteral("btnAddOption_1"))->click();  // done: Cancel
      return dialog.result();
    });
    Click("btnAddOptionValue");
    AddOption("Colour");
    // One colour per line, with a trailing newline.
    QApplication::clipboard()->setText(QStringLiteral("Red\nNavy\nWhite\nBlack\n"));
    // Its access key, which no other control of the window has.
    EXPECT_EQ(Find<QPushButton>("cmdPasteValues").text(), QStringLiteral("Paste Values f&rom Clipboard"));
    // The window must be active so that the Alt+R press sent to the focus widget reaches the Paste
    // Values button through its access key.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
  }
  void AddFromSet(const char* name) {
    QMenu& menu = *Find<QPushButton>("cmdAddFromSet").menu();
    // Emitting aboutToShow lets the menu fill in its actions so they can be searched without
    // showing the menu.
    emit menu.aboutToShow();
    for (QAction* action : menu.actions())
      if (action->text() == QLatin1String(name)) return action->trigger();
    ADD_FAILURE() << "no set " << name;
  }

  MemoryStoreServices io;
  // io is declared before store and members are initialised in declaration order, so io.services()
  // is ready when store is built.
  SettingsStore store{"/cfg/Vendix.ini", "Vendix", io.services()};
  RecordingInteraction ui;
  UsMoneyFormat money;
  PlainNumberTest numbers;
  LaunchHooks hooks;
  // Set by the Launch handler, and it points at the launched window only while that handler runs.
  QDialog* window = nullptr;
};

TEST_F(TShirtLaunchTest, AddNextAndPasteValuesGiveTheTShirtsTypeFields) {
  EXPECT_EQ(Launch([this] { SetUpTShirt(); }), kTShirtTypeFields);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(TShirtLaunchTest, SavedAsTwoSetsTheTShirtComesBackInANewLaunch) {
  Launch([this] {
    SetUpTShirt();
    auto& names = Find<QListWidget>("OptionList");
    const char* sets[] = {"T-shirt sizes", "T-shirt colours"};
    for (int line = 0; line < 2; ++line) {
      // Each of the two option lines is selected in turn and saved under the name queued as the
      // prompt answer.
      names.setCurrentRow(line);
      ui.promptAnswers.push_back(QLatin1String(sets[line]));
      Click("cmdSaveOptionSet");
    }
  });
  // The second launch uses the same store, so the sets saved in the first launch appear in the Add
  // From Set menu.
  const QStringList again = Launch([this] {
    AddFromSet("T-shirt sizes");
    AddFromSet("T-shirt colours");
    EXPECT_EQ(TypeFields(), kTShirtTypeFields);
    // Moved up, the colours become field 1: numbers follow the order.
    QTest::keyClick(&Find<QListWidget>("OptionList"), Qt::Key_Up, Qt::AltModifier);
  });
  // After the move, fields are renumbered by position: colours become t1 and sizes t2, with their
  // values unchanged.
  ASSERT_EQ(again.size(), 2);
  EXPECT_EQ(again[0], QString(kTShirtTypeFields[1]).replace(QLatin1String("t2"), QLatin1String("t1")));
  EXPECT_EQ(again[1], QString(kTShirtTypeFields[0]).replace(QLatin1String("t1"), QLatin1String("t2")));
  // Neither launch showed any message.
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace vendix::wizard::testing
