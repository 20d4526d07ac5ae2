// The option editor's quick editing (Add Next, Paste Values, cells and names edited in place,
// moving, keys, option sets) and the options dialog's option sets, through the recorder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "child_finder.h"
#include "settings/memory_store_io.h"
#include "settings/option_sets.h"
#include "settings/settings_keys.h"
#include "wizard/option_editor.h"
#include "wizard/option_value_dialog.h"
#include "wizard/options_dialog.h"
#include "wizard/testing/recording_interaction.h"

namespace vendix::wizard::testing {
namespace {

// Exercises the option editor together with its value dialog on an in-memory model and settings
// store, with the recording interaction answering prompts and questions and running queued dialog
// handlers. The fixture shows the editor after giving it the store used for saved option sets, and
// it finds widgets by object name in either the editor or the value dialog. AddOption adds an
// option through the prompt, can set its type and seed its values straight into the model, then
// reselects it so the lists redraw; Rows and Lines read back what the two views show. A value list
// looks like "S;M:price=+1": entries are separated by semicolons, and attributes follow a colon.
// The last test drives the options dialog's option-set list and its price-change setting.
const QString kTitle = QStringLiteral("Vendix Form Wizard for FrontPage");
const QString kAppTitle = QStringLiteral("Vendix FrontPage Wizard");

class QuickEditingTest : public ::testing::Test {
 protected:
  // The store is set before showing, so the option-set buttons and menu have somewhere to read
  // from and write to.
  void SetUp() override {
    editor.SetOptionSetStore(&store);
    editor.show();
  }
  void TearDown() override { EXPECT_TRUE(ui.scriptUsedUp()); }

  template <class T>
  T& Get(const char* name) {
    // Searches both the editor and the value dialog, so the dialog's fields can be reached from
    // inside a handler while it is up.
    return testing::ChildIn<T>({&editor, &valueDialog}, name);
  }
  QTreeWidget& Values() { return Get<QTreeWidget>("OptionItemsList"); }
  QListWidget& Names() { return Get<QListWidget>("OptionList"); }

  void AddOption(const QString& name, const char* type = nullptr, const char* values = nullptr) {
    // Queued before the click, because the Add Option button prompts for the name.
    ui.promptAnswers.push_back(name);
    Get<QPushButton>("AddOptionButton").click();
    if (type) Get<QComboBox>("OptionTypeCombo").setCurrentText(QString::fromLatin1(type));
    // Writes the value list straight into the model, skipping the value checks, so tests can start
    // from any list.
    if (values) model.colOptions->back().OptionValue = values;
    // Clearing the selection and then selecting the last row forces a current-row change, so the
    // values view is rebuilt from the model just written.
    Names().setCurrentRow(-1);
    Names().setCurrentRow(Names().count() - 1);  // shows the values set above
  }
  // Each row is its four columns joined by '|', in the order value, price, part number, weight;
  // for example "M:price=+1" reads "M|+1||".
  QStringList Rows() {
    QStringList rows;
    for (int i = 0; i < Values().topLevelItemCount(); ++i) {
      QStringList cells;
      for (int c = 0; c < 4; ++c) cells << Values().topLevelItem(i)->text(c);
      rows << cells.join('|');
    }
    return rows;
  }
  QStringList Lines() {
    QStringList lines;
    for (int i = 0; i < Names().count(); ++i) lines << Names().item(i)->text();
    return lines;
  }
  /// Opens the in-place editor of a cell with F2; null when the cell does not open one.
  QLineEdit* OpenCell(QAbstractItemView& view, const QModelIndex& index) {
    view.setCurrentIndex(index);
    // F2 is the edit key of item views; when the cell is editable, the view then holds a line edit
    // at that index.
    QTest::keyClick(&view, Qt::Key_F2);
    return qobject_cast<QLineEdit*>(view.indexWidget(index));
  }
  /// Types `text` into the cell and presses `key` (Enter commits, Escape restores).
  bool TypeInCell(QAbstractItemView& view, const QModelIndex& index, const QString& text, Qt::Key key = Qt::Key_Return) {
    QLineEdit* field = OpenCell(view, index);
    if (!field) return false;
    field->setText(text);
    QTest::keyClick(field, key);
    // The view commits after the key, and the editor's commit once the editor has closed.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    return true;
  }
  // Clears the recorder as it reads, so each call returns only the messages raised since the
  // previous call.
  QStringList MessageTexts() {
    QStringList texts;
    for (const Shown& shown : ui.messages()) texts << shown.text;
    ui.clear();
    return texts;
  }

  // Declaration order matters: members are built top to bottom, and valueDialog and editor hold
  // references to ui, numbers and model.
  RecordingInteraction ui;
  PlainNumberTest numbers;
  MemoryStoreServices io;
  // The path only names a file inside the in-memory services.
  SettingsStore store{"/cfg/Vendix.ini", "Vendix", io.services()};
  WizardModel model;
  OptionValueDialog valueDialog{ui, numbers};
  OptionEditor editor{model, ui, valueDialog, kTitle};
};

TEST_F(QuickEditingTest, AddNextAddsAndEmptiesTheDialogARefusedValueStaysAsTyped) {
  AddOption("Size");
  // Every step below runs while the value dialog is open for a single AddValue call.
  ui.dialogHandlers.push_back([this](QDialog& dialog) {
    auto& next = Get<QPushButton>("btnAddNext");
    EXPECT_FALSE(next.isHidden());
    // Add Next must be neither the default nor auto-default, so Enter keeps meaning OK.
    EXPECT_FALSE(next.autoDefault() || next.isDefault());  // Enter stays OK
    const auto type = [this](const char* field, const char* text) {
      Get<QLineEdit>(field).setText(QString::fromLatin1(text));
    };
    type("txtOptionValue", "S");
    next.click();
    // After a successful add, the value field is emptied and gets the focus, ready for the next
    // value.
    EXPECT_EQ(valueDialog.Fields().value, "");
    EXPECT_EQ(dialog.focusWidget(), &Get<QLineEdit>("txtOptionValue"));
    type("txtOptionValue", "s");
    type("txtPriceValue", "+1");
    // "s" collides with the existing "S" regardless of case; the refusal leaves both typed fields
    // in place.
    next.click();  // a duplicate: refused, kept as typed
    EXPECT_EQ(valueDialog.Fields().value, "s");
    EXPECT_EQ(valueDialog.Fields().price, "+1");
    // The semicolon is refused; the price field still holds "+1" from before.
    type("txtOptionValue", "M;L");
    next.click();
    EXPECT_EQ(valueDialog.Fields().value, "M;L");
    type("txtOptionValue", "M");
    // OK adds "M", with the leftover "+1" as its price, which gives "S;M:price=+1".
    Get<QPushButton>("btnAddOption_0").click();  // OK adds the last one
    return dialog.result();
  });
  editor.AddValue();
  EXPECT_EQ(model.colOptions->at(0).OptionValue, "S;M:price=+1");
  // Two refusals in order: the duplicate and the punctuation.
  EXPECT_EQ(MessageTexts(), (QStringList{"Value Already Exist, could not add to Option.",
                                         "Please do not user colons, semi-colons, commas, or extra spaces in Option Value"}));

  // Editing a value offers no "Add Next".
  Values().setCurrentItem(Values().topLevelItem(0));
  ui.dialogHandlers.push_back([this](QDialog& dialog) {
    EXPECT_TRUE(Get<QPushButton>("btnAddNext").isHidden());
    dialog.reject();
    return dialog.result();
  });
  Get<QPushButton>("btnEditOptionValue").click();
}

// An access key clicks its button as the key goes down: the keys typed right after it belong to
// the next value (Qt's own access keys click 100 ms later, and those keys joined the value before).
TEST_F(QuickEditingTest, KeysTypedRightAfterAddNextOrOkGoToTheNextValue) {
  AddOption("Size");
  ui.dialogHandlers.push_back([](QDialog& dialog) {
    // The dialog must be shown and active, so the keys reach the focused field rather than being
    // dropped.
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const auto keys = [](const char* text) { QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text)); };
    const auto accessKey = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); };
    // Each Alt+N adds what was just typed and empties the field; Alt+O then adds "XL" as OK closes
    // the dialog.
    for (const char* value : {"S", "M", "L"}) {
      keys(value);
      accessKey(Qt::Key_N);
    }
    keys("XL");
    accessKey(Qt::Key_O);
    return dialog.result();
  });
  editor.AddValue();
  EXPECT_EQ(model.colOptions->at(0).OptionValue, "S;M;L;XL");
}

TEST_F(QuickEditingTest, PasteValuesAddsTheGoodOnesAndListsTheRefused) {
  struct Case {
    const char* type;
    const char* pasted;
    const char* value;
    int refused;
  };
  // Each row gives the pasted text, the option's value list afterwards, and how many lines were
  // refused. In the first row, tab-separated columns give value, price and part number, so
  // "Blue\t+1\tB1" becomes "Blue:partno=B1,price=+1"; "red" repeats "Red", and "Gold\t2 kg" is
  // also refused, which makes 2.
  const Case cases[] = {
      {"Drop Down List", "Red\r\nBlue\t+1\tB1\r\nred\r\nGold\t2 kg\r\n", "Red;Blue:partno=B1,price=+1", 2},
      {"Radio Buttons", "S; M ;L", "S;M;L", 0},
      {"Check Box", "Maybe", "Yes;No", 1},
      {"Text Box", "Anything", "", 1},
      {"Hidden", "/shop.html", "/shop.html", 0},
  };
  for (const Case& c : cases) {
    // The option name is the type without spaces, for example "DropDownList", which keeps the
    // names distinct across cases.
    AddOption(QString::fromLatin1(c.type).remove(' '), c.type);
    ui.clear();
    QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
    auto& paste = Get<QPushButton>("cmdPasteValues");
    // The paste button is disabled only for a check box.
    EXPECT_EQ(paste.isEnabled(), std::string_view(c.type) != "Check Box") << c.type;
    if (paste.isEnabled())
      paste.click();
    else
      editor.PasteValues(QString::fromLatin1(c.pasted));  // the rules refuse it all the same
    EXPECT_EQ(model.colOptions->back().OptionValue, c.value) << c.type;
    const auto messages = ui.messages();
    ASSERT_EQ(messages.size(), c.refused ? 1u : 0u) << c.type;
    if (c.refused) {
      // The refusal message has one line break per refused value, after a heading line, as the
      // next test's text shows.
      EXPECT_EQ(messages[0].text.count('\n'), c.refused) << messages[0].text.toStdString();
    }
  }
}

TEST_F(QuickEditingTest, CtrlVInTheValueListPastesAndListsTheRefusalsWithReasons) {
  AddOption("Size");
  // The second "S" repeats the first, and "XL\t+2" carries a price in the second column.
  QApplication::clipboard()->setText(QStringLiteral("S\nM\nS\nXL\t+2"));
  // Ctrl+V on the values list pastes from the clipboard, the same as the Paste Values button.
  QTest::keyClick(&Values(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Rows(), (QStringList{"S|||", "M|||", "XL|+2||"}));
  EXPECT_EQ(MessageTexts(), QStringList{"These values were not added:\r\n\"S\": Value Already Exist, could not add to Option."});
}

TEST_F(QuickEditingTest, CellsAreEditedInPlaceWithTheDialogsChecks) {
  struct Case {
    int row, column;
    const char* text;
    Qt::Key key;
    const char* value;  // the option's value list afterwards
    const char* message;
  };
  const char* before = "S;M:price=+1";
  // Keys that commit change the list; Escape keeps it unchanged. "m" collides with "M" regardless
  // of case, and a bad part number or weight is refused with the dialog's message.
  const Case cases[] = {
      {1, 1, "+2", Qt::Key_Return, "S;M:price=+2", nullptr},
      {1, 1, "+2", Qt::Key_Escape, before, nullptr},
      {0, 0, "Small", Qt::Key_Enter, "Small;M:price=+1", nullptr},
      {0, 2, "A1", Qt::Key_Return, "S:partno=A1;M:price=+1", nullptr},
      {0, 0, "m", Qt::Key_Return, before, "Value Already Exist, could not add to Option."},
      {0, 2, "A;1", Qt::Key_Return, before, "Please do not use colons, semi-colons, or commas in Part Number"},
      {1, 3, "2 kg", Qt::Key_Return, before, "Weight must be numeric."},
  };
  for (const Case& c : cases) {
    // A new option seeded with the same list for each case, named by the current count so no two
    // names collide.
    AddOption(QStringLiteral("Size%1").arg(model.colOptions->size()), "Drop Down List", before);
    ASSERT_TRUE(TypeInCell(Values(), Values().model()->index(c.row, c.column), QString::fromLatin1(c.text), c.key))
        << c.text;
    EXPECT_EQ(model.colOptions->back().OptionValue, c.value) << c.text;
    // When the list is unchanged, the cell must show its old text: "+1" for M's price, "S" or "M"
    // (taken from "SM" by row) for a value, and empty otherwise; when it changed, it shows what
    // was typed.
    EXPECT_EQ(Values().topLevelItem(c.row)->text(c.column).toStdString(),
              c.value == before ? (c.row == 1 && c.column == 1 ? "+1" : c.column == 0 ? "SM"[c.row] + std::string() : "")
                                : std::string(c.text))
        << c.text;
    const QStringList messages = MessageTexts();
    if (c.message) {
      ASSERT_EQ(messages.size(), 1) << c.text;
      EXPECT_TRUE(messages[0].startsWith(QString::fromLatin1(c.message))) << messages[0].toStdString();
    } else {
      EXPECT_TRUE(messages.isEmpty()) << c.text;
    }
  }
}

TEST_F(QuickEditingTest, CellsTheDialogWouldDisableDoNotOpen) {
  AddOption("Gift", "Check Box");
  // A check box's values are fixed, so the Yes value cell does not open.
  EXPECT_EQ(OpenCell(Values(), Values().model()->index(0, 0)), nullptr);  // "Yes" stays "Yes"
  ASSERT_TRUE(TypeInCell(Values(), Values().model()->index(0, 1), QStringLiteral("+2")));
  EXPECT_EQ(model.colOptions->back().OptionValue, "Yes:price=+2;No");
  // The No row's price cell does not open either, and a message explains why.
  EXPECT_EQ(OpenCell(Values(), Values().model()->index(1, 1)), nullptr);
  EXPECT_EQ(MessageTexts(), QStringList{"There are no options assiciated with the No value of a checkbox."});
  AddOption("From", "Hidden", "/a.html");
  ui.clear();
  // A hidden option has no price, while its single value stays editable.
  EXPECT_EQ(OpenCell(Values(), Values().model()->index(0, 1)), nullptr);
  EXPECT_NE(OpenCell(Values(), Values().model()->index(0, 0)), nullptr);
}

TEST_F(QuickEditingTest, OptionsAreRenamedInPlaceUnderTheNamingRules) {
  AddOption("Size");
  AddOption("Colour");
  const QModelIndex colour = Names().model()->index(1, 0);
  struct Case {
    const char* name;
    const char* after;
    const char* message;
  };
  // "SIZE" collides with "Size" regardless of case, and a double space is refused. An empty name
  // leaves the old one, and "COLOR" may replace "Color", since it only changes its own case.
  const Case cases[] = {
      {"SIZE", "Colour", "Option Name Already Exist"},
      {"Gift  Wrap", "Colour", "You can not use colons, semi-colons, commas, or extra spaces in Option Names"},
      {"", "Colour", nullptr},
      {"Color", "Color", nullptr},
      {"COLOR", "COLOR", nullptr},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(TypeInCell(Names(), colour, QString::fromLatin1(c.name))) << c.name;
    EXPECT_EQ(model.colOptions->at(1).OptionName, c.after) << c.name;
    EXPECT_EQ(Lines(), (QStringList{"Size", c.after})) << c.name;
    EXPECT_EQ(MessageTexts(), c.message ? QStringList{c.message} : QStringList{}) << c.name;
  }
  // Double-click opens the same editor.
  QCoreApplication::processEvents();  // the list lays its lines out
  const QRect cell = Names().visualRect(colour);
  ASSERT_TRUE(cell.isValid());
  // The first click selects the line, and the double click then opens the in-place editor.
  QTest::mouseClick(Names().viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(Names().viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_NE(Names().indexWidget(colour), nullptr);
}

TEST_F(QuickEditingTest, MovingAndDeletingWithButtonsAndKeys) {
  AddOption("Size", "Drop Down List", "S;M;L");
  AddOption("Colour");
  AddOption("Note", "Text Box");
  // Row 2 is the last option, so the move-down button starts disabled.
  Names().setCurrentRow(2);
  EXPECT_FALSE(Get<QToolButton>("cmdOptionDown").isEnabled());
  Get<QToolButton>("cmdOptionUp").click();
  // Alt+Up does the same as the Up button, and the selection follows the moved option.
  QTest::keyClick(&Names(), Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(Lines(), (QStringList{"Note", "Size", "Colour"}));
  EXPECT_EQ(model.colOptions->at(0).OptionName, "Note");
  EXPECT_EQ(Names().currentRow(), 0);
  QTest::keyClick(&Names(), Qt::Key_Up, Qt::AltModifier);  // already first: nothing
  // Alt+Down moves Note back below Size.
  QTest::keyClick(&Names(), Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(model.colOptions->at(1).OptionName, "Note");

  Names().setCurrentRow(0);  // Size
  Values().setCurrentItem(Values().topLevelItem(2));
  // L is the third value; moving it up gives S;L;M, and the button moves it to the top.
  QTest::keyClick(&Values(), Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(model.colOptions->at(0).OptionValue, "S;L;M");
  Get<QToolButton>("cmdValueUp").click();
  EXPECT_EQ(model.colOptions->at(0).OptionValue, "L;S;M");
  // At the top, the up button is disabled.
  EXPECT_FALSE(Get<QToolButton>("cmdValueUp").isEnabled());
  // Delete removes the current value, L, without a question.
  QTest::keyClick(&Values(), Qt::Key_Delete);
  EXPECT_EQ(model.colOptions->at(0).OptionValue, "S;M");

  // Delete in the names list removes the current option, Size, and no answer was queued for a
  // question.
  QTest::keyClick(&Names(), Qt::Key_Delete);
  EXPECT_EQ(Lines(), (QStringList{"Note", "Colour"}));
  EXPECT_EQ(model.colOptions->size(), 2u);
}

TEST_F(QuickEditingTest, TheFocusLandsOnTheLikelyNextControl) {
  editor.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  ui.promptAnswers.push_back(QStringLiteral("Size"));
  Get<QPushButton>("AddOptionButton").click();
  EXPECT_TRUE(Get<QComboBox>("OptionTypeCombo").hasFocus());
  auto& types = Get<QComboBox>("OptionTypeCombo");
  types.setCurrentIndex(1);
  // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice, so the
  // signal is emitted by hand to move the focus on.
  emit types.activated(1);  // chosen by the owner
  EXPECT_TRUE(Get<QPushButton>("btnAddOptionValue").hasFocus());
}

TEST_F(QuickEditingTest, CtrlZTakesBackEachChangeAndCtrlShiftZDoesItAgain) {
  editor.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  AddOption("Size", "Drop Down List", "S;M:price=+1;L");
  AddOption("Colour", "Radio Buttons", "Red;Blue");
  const auto key = [](QWidget& to, Qt::Key k, Qt::KeyboardModifiers mods) { QTest::keyClick(&to, k, mods); };
  const auto selectSize = [this] {
    Names().setCurrentRow(0);
    Names().setFocus();
  };
  struct Case {
    const char* change;
    std::function<void()> make;
  };
  // Each case makes one change that the editor can undo, with the note the change label must then
  // show.
  const Case cases[] = {
      {"Deleted the option Size \u2014 Ctrl+Z brings it back",
       [&] {
         selectSize();
         key(Names(), Qt::Key_L, Qt::AltModifier);  // Delete Option, no question
       }},
      {"Deleted the value M of Size \u2014 Ctrl+Z brings it back",
       [&] {
         selectSize();
         Values().setCurrentItem(Values().topLevelItem(1));
         key(Values(), Qt::Key_Delete, {});
       }},
      {"Changed the type of Size to Text Box \u2014 Ctrl+Z brings it back",
       [&] {
         selectSize();
         ui.answers.push_back(Answer::Yes);  // its values go
         Get<QComboBox>("OptionTypeCombo").setCurrentText(QStringLiteral("Text Box"));
       }},
      {"Renamed the option Size to Sizes \u2014 Ctrl+Z takes it back",
       [&] {
         selectSize();
         TypeInCell(Names(), Names().model()->index(0, 0), QStringLiteral("Sizes"));
       }},
      {"Moved the option Size \u2014 Ctrl+Z takes it back",
       [&] {
         selectSize();
         key(Names(), Qt::Key_Down, Qt::AltModifier);
       }},
      {"Pasted values into Size \u2014 Ctrl+Z takes it back",
       [&] {
         selectSize();
         editor.PasteValues(QStringLiteral("XL\nXXL"));
       }},
  };
  // For each case: change, undo, redo, and undo again, so every case starts from the same two
  // options.
  for (const Case& c : cases) {
    const OptionList before = *model.colOptions;
    c.make();
    const OptionList after = *model.colOptions;
    ASSERT_NE(after, before) << c.change;
    EXPECT_EQ(Get<QLabel>("lblChangeNote").text(), QString::fromUtf8(c.change));

    // Undo restores the list and reselects the option it touched.
    key(Names(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(*model.colOptions, before) << c.change;
    EXPECT_EQ(Lines(), (QStringList{"Size", "Colour"})) << c.change;
    EXPECT_EQ(Names().currentRow(), 0) << "the option changed is shown again: " << c.change;
    EXPECT_EQ(Rows(), (QStringList{"S|||", "M|+1||", "L|||"})) << c.change;
    EXPECT_TRUE(Get<QLabel>("lblChangeNote").text().startsWith(QStringLiteral("Undone: "))) << c.change;

    key(Names(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(*model.colOptions, after) << c.change;
    key(Names(), Qt::Key_Z, Qt::ControlModifier);
    // ASSERT, because every following case relies on this restored starting state.
    ASSERT_EQ(*model.colOptions, before) << c.change;
  }
  EXPECT_TRUE(ui.messages().empty());

  // In a text box Ctrl+Z takes back the typing, and the option list stays.
  const OptionList before = *model.colOptions;
  // Opens the name editor on Colour, so Ctrl+Z reaches the line edit instead of the editor's undo.
  QLineEdit* cell = OpenCell(Names(), Names().model()->index(1, 0));
  ASSERT_NE(cell, nullptr);
  cell->end(false);
  QTest::keyClicks(cell, QStringLiteral("s"));
  key(*cell, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(cell->text(), QStringLiteral("Colour"));
  EXPECT_EQ(*model.colOptions, before);
  // Escape closes the line edit without committing anything.
  key(*cell, Qt::Key_Escape, {});
}

TEST_F(QuickEditingTest, SavedSetsComeBackAsNewOptionsUnderTheOptionRules) {
  AddOption("Size", "Radio Buttons", "S;M:price=+1");
  ui.promptAnswers.push_back(QStringLiteral("T-shirt sizes"));
  // Saving prompts for a set name and stores the selected option with its value list and type.
  Get<QPushButton>("cmdSaveOptionSet").click();
  ASSERT_EQ(ReadOptionSets(store).size(), 1u);
  EXPECT_EQ(ReadOptionSets(store)[0], (OptionSet{"T-shirt sizes", {"Size", "S;M:price=+1", "Radio Buttons"}}));

  // Saving again under that name asks before replacing.
  model.colOptions->at(0).OptionValue = "S";
  // The same name in different case counts as existing, so the save asks before replacing it; No
  // keeps the stored values.
  ui.promptAnswers.push_back(QStringLiteral("t-shirt SIZES"));
  ui.answers.push_back(Answer::No);
  Get<QPushButton>("cmdSaveOptionSet").click();
  EXPECT_EQ(ReadOptionSets(store)[0].option.OptionValue, "S;M:price=+1");

  QMenu& menu = *Get<QPushButton>("cmdAddFromSet").menu();
  const auto pick = [&menu](const QString& name) {
    // The menu is filled when it is about to show, so the signal is emitted before its actions are
    // searched.
    emit menu.aboutToShow();
    for (QAction* action : menu.actions())
      if (action->text() == name) return action->trigger(), true;
    return false;
  };
  // The set's option is named Size, which already exists, so adding it is refused.
  ASSERT_TRUE(pick(QStringLiteral("T-shirt sizes")));  // the same name: refused
  EXPECT_EQ(MessageTexts(), QStringList{"Option Name Already Exist"});
  Names().setCurrentRow(0);
  // After renaming the existing option, the same set can be added as a second option.
  ASSERT_TRUE(TypeInCell(Names(), Names().model()->index(0, 0), QStringLiteral("Old size")));
  ASSERT_TRUE(pick(QStringLiteral("T-shirt sizes")));
  EXPECT_EQ(Lines(), (QStringList{"Old size", "Size"}));
  EXPECT_EQ(model.colOptions->at(1), (OptionTypeClass{"Size", "S;M:price=+1", "Radio Buttons"}));
  EXPECT_EQ(Rows(), (QStringList{"S|||", "M|+1||"}));

  // Options O2 to O19 bring the count to 20, so adding one more is refused with the limit message.
  for (int i = 2; i < 20; ++i) model.colOptions->push_back({"O" + std::to_string(i), "", "Hidden"});
  ASSERT_TRUE(pick(QStringLiteral("T-shirt sizes")));
  EXPECT_EQ(MessageTexts(), QStringList{"Vendix Only Supports 20 Options per Item"});
}

TEST(OptionsDialogSets, ListedRenamedAndDeletedShowPriceChangesSaved) {
  RecordingInteraction ui;
  MemoryStoreServices io;
  SettingsStore store{"/cfg/Vendix.ini", "Vendix", io.services()};
  CurrentSettings current;
  // Sets are listed in the order they were saved.
  ASSERT_TRUE(SaveOptionSet(store, "Sizes", {"Size", "S;M", "Drop Down List"}).ok());
  ASSERT_TRUE(SaveOptionSet(store, "Colours", {"Colour", "Red", "Radio Buttons"}).ok());
  OptionsDialog dialog(store, current, ui, QStringLiteral("FrontPage"));
  auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstOptionSets"));
  auto* rename = dialog.findChild<QPushButton*>(QStringLiteral("cmdRenameSet"));
  auto* remove = dialog.findChild<QPushButton*>(QStringLiteral("cmdDeleteSet"));
  ASSERT_TRUE(list && rename && remove);
  const auto names = [list] {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  };
  EXPECT_EQ(names(), (QStringList{"Sizes", "Colours"}));
  // Rename stays disabled until a set is selected.
  EXPECT_FALSE(rename->isEnabled());

  list->setCurrentRow(0);
  // "colours" matches "Colours" regardless of case, so the rename is refused with the shared
  // message.
  ui.promptAnswers.push_back(QStringLiteral("colours"));  // taken
  rename->click();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text.toStdString(), kOptionSetExistsMessage);
  ui.promptAnswers.push_back(QStringLiteral("T-shirt sizes"));
  rename->click();
  EXPECT_EQ(names(), (QStringList{"T-shirt sizes", "Colours"}));
  EXPECT_TRUE(FindOptionSet(store, "T-shirt sizes").has_value());

  list->setCurrentRow(1);
  // No keeps the set; the Yes queued next deletes it from the list and from the store.
  ui.answers.push_back(Answer::No);
  remove->click();
  EXPECT_EQ(names().size(), 2);
  ui.answers.push_back(Answer::Yes);
  remove->click();
  EXPECT_EQ(names(), QStringList{"T-shirt sizes"});
  EXPECT_FALSE(FindOptionSet(store, "Colours").has_value());

  // A set saved elsewhere shows at the next showing.
  ASSERT_TRUE(SaveOptionSet(store, "Gift", {"Gift", "Yes;No", "Check Box"}).ok());
  dialog.show();
  EXPECT_EQ(names(), (QStringList{"T-shirt sizes", "Gift"}));

  auto* prices = dialog.findChild<QCheckBox*>(QStringLiteral("chkShowPriceChanges"));
  ASSERT_NE(prices, nullptr);
  EXPECT_FALSE(prices->isChecked());  // off by default
  prices->setChecked(true);
  // Apply writes the setting both to the current settings and to the store.
  ASSERT_TRUE(dialog.Apply());
  EXPECT_EQ(current.ShowPriceChanges, 1);
  EXPECT_EQ(store.ReadSetting(kSettingsApplication, kMainSection, "ShowPriceChanges", ""), "1");
  dialog.hide();
  // Every prompt and answer queued in this test was consumed.
  EXPECT_TRUE(ui.scriptUsedUp());
}

}  // namespace
}  // namespace vendix::wizard::testing
