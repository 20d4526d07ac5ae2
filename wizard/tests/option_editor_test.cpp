// The option editor and the example generator on a model, answered through the recorder.
#include "child_finder.h"
#include "wizard/option_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <map>
#include <tuple>

#include "model/option_examples.h"
#include "wizard/option_value_dialog.h"
#include "wizard/testing/recording_interaction.h"

namespace vendix::wizard::testing {
namespace {

// kTitle is the title the editor is built with; it shows on its name prompt and on some of its
// messages, while kAppTitle appears on the rest.
const QString kTitle = QStringLiteral("Vendix Form Wizard for FrontPage");
const QString kAppTitle = QStringLiteral("Vendix Form Wizard");

using Typed = std::map<QString, QString>;  // field object name -> text typed

// The editor and the value dialog share one RecordingInteraction, so every prompt, question and
// dialog showing is answered from a queued script and recorded.
class OptionEditorTest : public ::testing::Test {
 protected:
  // Looks the named child up in both the editor and the value dialog, so a test can reach either
  // window's controls by object name alone.
  template <class T>
  T& Get(const char* name) {
    return testing::ChildIn<T>({&editor, &valueDialog}, name);
  }
  void Click(const char* name) { Get<QPushButton>(name).click(); }
  bool Enabled(const char* name) { return Get<QWidget>(name).isEnabled(); }

  // The name is queued before the click, because the click opens the name prompt at once and takes
  // the next queued answer.
  void AddOption(const QString& name) {
    ui.promptAnswers.push_back(name);
    Click("AddOptionButton");
  }
  void Select(int line) { Get<QListWidget>("OptionList").setCurrentRow(line); }
  void ChooseType(const char* type) { Get<QComboBox>("OptionTypeCombo").setCurrentText(QString::fromLatin1(type)); }
  // setCurrentItem alone does not emit itemClicked, and the editor reacts to that signal, so the
  // helper emits it by hand after selecting the row.
  void ClickRow(int row) {
    QTreeWidget& list = Get<QTreeWidget>("OptionItemsList");
    list.setCurrentItem(list.topLevelItem(row));
    emit list.itemClicked(list.topLevelItem(row), 0);
  }

  /// The next showing of the value dialog: the user types into the given fields and presses
  /// `button` ("btnAddOption_0" OK, "btnAddOption_1" Cancel) or closes it when empty.
  void Answer(Typed typed, const char* button = "btnAddOption_0") {
    // Each handler serves one showing of the dialog. It checks that the shared valueDialog is the
    // one shown and records its fields before any typing, so tests can see what the dialog was
    // opened with. It then types, presses the named button or closes the window, and returns the
    // result that this left on the dialog.
    ui.dialogHandlers.push_back([this, typed, button = QString::fromLatin1(button)](QDialog& dialog) {
      EXPECT_EQ(&dialog, &valueDialog);
      seenInDialog.push_back(valueDialog.Fields());
      for (const auto& [field, text] : typed) dialog.findChild<QLineEdit*>(field)->setText(text);
      if (button.isEmpty()) dialog.close();
      else dialog.findChild<QPushButton*>(button)->click();
      return dialog.result();
    });
  }
  void AnswerValue(const QString& value, const QString& price = {}, const QString& partNo = {},
                   const QString& weight = {}) {
    // Fields not passed are set to empty text, so an AnswerValue call clears them rather than
    // leaving earlier text in place.
    Answer({{"txtOptionValue", value}, {"txtPriceValue", price}, {"txtPartNoValue", partNo}, {"txtWeightValue", weight}});
  }

  /// Each row as "Value|Price|Partno|Weight".
  QStringList Rows() {
    QTreeWidget& list = Get<QTreeWidget>("OptionItemsList");
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
      QStringList cells;
      // Columns 0 to 3 hold the value, price, part number and weight, in that order.
      for (int c = 0; c < 4; ++c) cells << list.topLevelItem(i)->text(c);
      rows << cells.join('|');
    }
    return rows;
  }
  QStringList Lines() {
    QStringList lines;
    QListWidget& list = Get<QListWidget>("OptionList");
    for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
    return lines;
  }
  // The stored form is "value:modifier=x,modifier=y" entries joined by ';', as the tests below
  // spell out.
  std::string Value(std::size_t option = 0) { return model.colOptions->at(option).OptionValue; }
  void ExpectOnlyMessage(const QString& title, std::string_view text, MessageIcon icon) {
    const auto messages = ui.messages();
    // The ASSERT returns only from this helper, so the calling test keeps running after a wrong
    // message count.
    ASSERT_EQ(messages.size(), 1u) << text;
    EXPECT_EQ(messages[0].title, title);
    EXPECT_EQ(messages[0].text.toStdString(), text);
    EXPECT_EQ(messages[0].icon, icon);
  }

  // Every queued answer and dialog handler must have been consumed, so a test that scripts an
  // interaction the editor never asked for fails here.
  void TearDown() override { EXPECT_TRUE(ui.scriptUsedUp()); }

  // Members are built in declaration order, so ui and numbers exist before valueDialog and editor,
  // which hold references to them.
  RecordingInteraction ui;
  PlainNumberTest numbers;
  WizardModel model;
  OptionValueDialog valueDialog{ui, numbers};
  OptionEditor editor{model, ui, valueDialog, kTitle};
  // One entry per showing of the value dialog: its fields as they stood when it opened.
  std::vector<OptionValueInput> seenInDialog;
};

TEST_F(OptionEditorTest, ANewOptionStartsAsAnEmptyDropDownList) {
  EXPECT_TRUE(Enabled("AddOptionButton"));
  EXPECT_FALSE(Enabled("DeleteOptionButton"));
  EXPECT_FALSE(Enabled("OptionTypeCombo"));
  // The leading space survives: the name is stored exactly as typed, not trimmed.
  AddOption(" Size");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].kind, Shown::Kind::Prompt);
  EXPECT_EQ(ui.shown[0].title, kTitle);
  EXPECT_EQ(ui.shown[0].text, QStringLiteral("Enter New Option Name"));
  ASSERT_EQ(model.colOptions->size(), 1u);
  // A new option has an empty value string and the type Drop Down List.
  EXPECT_EQ(model.colOptions->at(0), (OptionTypeClass{" Size", "", "Drop Down List"}));
  EXPECT_EQ(Lines(), QStringList{" Size"});
  EXPECT_EQ(Get<QComboBox>("OptionTypeCombo").currentText(), QStringLiteral("Drop Down List"));
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_TRUE(Enabled("DeleteOptionButton"));
  EXPECT_TRUE(Enabled("OptionTypeCombo"));
  // With an option selected, values can be added, but there is no row yet to edit or delete.
  EXPECT_TRUE(Enabled("btnAddOptionValue"));
  EXPECT_FALSE(Enabled("btnEditOptionValue"));
  EXPECT_FALSE(Enabled("btnDeleteOptionValue"));

  ui.promptAnswers.push_back(QString());  // an empty answer stops silently
  Click("AddOptionButton");
  ui.promptAnswers.push_back(std::nullopt);  // and so does Cancel
  Click("AddOptionButton");
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(model.colOptions->size(), 1u);
}

TEST_F(OptionEditorTest, OptionNameRefusals) {
  AddOption("Size");
  ui.clear();
  // "Gift  Wrap" holds a double space, which counts as an extra space, so all four names are
  // refused with the same message.
  for (const char* bad : {"Gift  Wrap", "Size:", "a;b", "a,b"}) {
    AddOption(QString::fromLatin1(bad));
    ExpectOnlyMessage(QStringLiteral("Option Name Error"),
                      "You can not use colons, semi-colons, commas, or extra spaces in Option Names",
                      MessageIcon::Information);
    ui.clear();
  }
  // A name in use brings the prompt back.
  ui.promptAnswers = {QStringLiteral("size"), QStringLiteral("SIZE"), QStringLiteral("Color")};
  Click("AddOptionButton");
  const auto messages = ui.messages();
  // Two refusals give two messages; only the first is checked in detail.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].title, kAppTitle);
  EXPECT_EQ(messages[0].text, QStringLiteral("Option Name Already Exist"));
  EXPECT_EQ(messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(Lines(), (QStringList{"Size", "Color"}));
}

TEST_F(OptionEditorTest, TwentyOptionsAtMost) {
  for (int i = 1; i <= 20; ++i) AddOption(QStringLiteral("Option %1").arg(i));
  EXPECT_EQ(model.colOptions->size(), 20u);
  ui.clear();
  // Once there are twenty options, a click warns without prompting for a name.
  Click("AddOptionButton");  // no prompt
  ExpectOnlyMessage(kAppTitle, "Vendix Only Supports 20 Options per Item", MessageIcon::Warning);
  ui.clear();
  // Showing an example would add a twenty-first option, so it is refused with the same warning.
  Click("cmdShowExample");
  ExpectOnlyMessage(kAppTitle, "Vendix Only Supports 20 Options per Item", MessageIcon::Warning);
  EXPECT_EQ(model.colOptions->size(), 20u);
}

TEST_F(OptionEditorTest, AddingValuesWithModifiers) {
  AddOption("Color");
  AnswerValue("Red", "2");
  Click("btnAddOptionValue");
  // Only filled-in modifiers are stored, so Red with a price alone becomes "Red:price=2".
  EXPECT_EQ(Value(), "Red:price=2");
  AnswerValue("Blue", "", "B1", "3");
  Click("btnAddOptionValue");
  // Entries are appended in the order added, and the empty price is left out of Blue's modifiers.
  EXPECT_EQ(Value(), "Red:price=2;Blue:partno=B1,weight=3");
  EXPECT_EQ(Rows(), (QStringList{"Red|2||", "Blue||B1|3"}));
  // Each add opens the dialog with all four fields empty.
  for (const OptionValueInput& seen : seenInDialog) EXPECT_EQ(seen.value + seen.price + seen.partNo + seen.weight, "");
  EXPECT_TRUE(ui.messages().empty());

  // "red" matches "Red" ignoring case, so the value list is left unchanged.
  AnswerValue("red");
  Click("btnAddOptionValue");
  ExpectOnlyMessage(kAppTitle, "Value Already Exist, could not add to Option.", MessageIcon::None);
  EXPECT_EQ(Value(), "Red:price=2;Blue:partno=B1,weight=3");

  ui.clear();
  // Cancel and the close box both drop what was typed without any message.
  Answer({{"txtOptionValue", "Green"}, {"txtPriceValue", "5"}}, "btnAddOption_1");  // Cancel
  Click("btnAddOptionValue");
  EXPECT_TRUE(valueDialog.OptionDialogCancelled());
  Answer({{"txtOptionValue", "Green"}}, "");  // the close box
  Click("btnAddOptionValue");
  EXPECT_EQ(Value(), "Red:price=2;Blue:partno=B1,weight=3");
  EXPECT_TRUE(ui.messages().empty());
}

// Each refused entry must reopen the dialog with exactly what was typed and with focus on the
// faulty field, its text selected. The add path and the edit path have their own message wordings,
// and both are checked here.
TEST_F(OptionEditorTest, RefusedValuesOpenTheDialogAgainAsTyped) {
  struct Case {
    bool edit;
    Typed typed;
    const char* title;
    const char* message;
    MessageIcon icon;
    const char* faulty;
  } cases[] = {
      {false, {{"txtOptionValue", "Gift  Wrap"}, {"txtPriceValue", "3"}, {"txtWeightValue", "1"}}, "Option Error",
       "Please do not user colons, semi-colons, commas, or extra spaces in Option Value", MessageIcon::Information,
       "txtOptionValue"},
      {false, {{"txtOptionValue", "Navy"}, {"txtPartNoValue", "N;1"}, {"txtPriceValue", "3"}}, "Option Error",
       "Please do not user colons, semi-colons, or commas in PartNo", MessageIcon::Information, "txtPartNoValue"},
      {false, {{"txtOptionValue", "red"}, {"txtPriceValue", "5"}}, "Vendix Form Wizard",
       "Value Already Exist, could not add to Option.", MessageIcon::None, "txtOptionValue"},
      {false, {{"txtPriceValue", "5"}}, "Option Error",
       "Please enter the Option Value that the price, part number or weight belongs to.", MessageIcon::Information,
       "txtOptionValue"},
      {true, {{"txtOptionValue", "Red,"}}, "Option Error",
       "Please do not use colons, semi-colons, commas, or extra spaces in an Option Value", MessageIcon::Information,
       "txtOptionValue"},
      {true, {{"txtPartNoValue", "R:1"}, {"txtWeightValue", "4"}}, "PartNo Error",
       "Please do not use colons, semi-colons, or commas in Part Number", MessageIcon::Information, "txtPartNoValue"},
  };
  for (const Case& c : cases) {
    // Each case starts again from one option holding a single entry with a part number and a
    // price.
    model.colOptions->assign({{"Color", "Red:partno=R1,price=2", "Drop Down List"}});
    editor.Reload();
    Select(0);
    ui.clear();
    seenInDialog.clear();
    Answer(c.typed);
    QString selected;
    QString selectedText;
    // This handler records the focused field's name and selected text on the second showing, then
    // cancels, which ends the retry loop.
    ui.dialogHandlers.push_back([&](QDialog& dialog) {  // the second showing is cancelled
      seenInDialog.push_back(valueDialog.Fields());
      if (auto* field = qobject_cast<QLineEdit*>(dialog.focusWidget())) {
        selected = field->objectName();
        selectedText = field->selectedText();
      }
      dialog.findChild<QPushButton*>(QStringLiteral("btnAddOption_1"))->click();
      return dialog.result();
    });
    if (c.edit) {
      ClickRow(0);
      Click("btnEditOptionValue");
    } else {
      Click("btnAddOptionValue");
    }
    ExpectOnlyMessage(QString::fromLatin1(c.title), c.message, c.icon);
    ASSERT_EQ(seenInDialog.size(), 2u);
    // Everything as typed: the first showing's fields with the typing on top.
    OptionValueInput typed = c.edit ? OptionValueInput{"Red", "R1", "2", ""} : OptionValueInput{};
    for (const auto& [field, text] : c.typed) {
      std::string& to = field == "txtOptionValue"   ? typed.value
                        : field == "txtPartNoValue" ? typed.partNo
                        : field == "txtPriceValue"  ? typed.price
                                                    : typed.weight;
      to = text.toStdString();
    }
    const OptionValueInput& again = seenInDialog[1];
    EXPECT_EQ(std::tie(again.value, again.partNo, again.price, again.weight),
              std::tie(typed.value, typed.partNo, typed.price, typed.weight))
        << c.message;
    EXPECT_EQ(selected, QString::fromLatin1(c.faulty)) << c.message;
    // The whole contents of the faulty field are selected, so retyping replaces them.
    EXPECT_EQ(selectedText.toStdString(), c.faulty == std::string("txtPartNoValue") ? typed.partNo : typed.value);
    // A refused entry, even when the retry is cancelled, leaves the stored value as it was.
    EXPECT_EQ(Value(), "Red:partno=R1,price=2");
  }
}

TEST_F(OptionEditorTest, TextBoxesTakeNoValues) {
  AddOption("Name");
  ChooseType("Text Box");
  ui.clear();
  // A Text Box refuses values before the dialog ever opens, so no handler is queued.
  Click("btnAddOptionValue");
  ExpectOnlyMessage(kAppTitle, "You can not add option values to a text Box.  The shopper will fill in the value.",
                    MessageIcon::Warning);
}

TEST_F(OptionEditorTest, EditingAndDeletingTouchOnlyTheirEntry) {
  model.colOptions->assign({{"Size", "X-Small:price=1;Small:partno=S1,price=2,weight=3;Large", "Radio Buttons"}});
  editor.Reload();
  Select(0);
  // Selecting an option selects no value row, so Edit stays disabled.
  EXPECT_FALSE(Enabled("btnEditOptionValue"));
  ClickRow(1);
  EXPECT_TRUE(Enabled("btnEditOptionValue"));
  EXPECT_TRUE(Enabled("btnDeleteOptionValue"));
  // Row 1 is "Small". The typed price replaces 2 and the emptied weight drops weight=3 from the
  // stored entry, while the part number, left untouched, is kept.
  Answer({{"txtPriceValue", "+4"}, {"txtWeightValue", ""}});
  Click("btnEditOptionValue");
  ASSERT_EQ(seenInDialog.size(), 1u);
  EXPECT_EQ(seenInDialog[0].value, "Small");
  EXPECT_EQ(seenInDialog[0].partNo, "S1");
  EXPECT_EQ(seenInDialog[0].weight, "3");
  EXPECT_EQ(Value(), "X-Small:price=1;Small:partno=S1,price=+4;Large");
  EXPECT_EQ(Rows(), (QStringList{"X-Small|1||", "Small|+4|S1|", "Large|||"}));
  // After an edit no row stays selected.
  EXPECT_FALSE(Enabled("btnEditOptionValue"));

  // An edited label may not repeat another entry's (any case); the entry stays as it was.
  ClickRow(1);
  // "large" repeats the third entry's label ignoring case, so the edit is refused.
  Answer({{"txtOptionValue", "large"}});
  Click("btnEditOptionValue");
  ExpectOnlyMessage(kAppTitle, "Value Already Exist, could not add to Option.", MessageIcon::None);
  EXPECT_EQ(Value(), "X-Small:price=1;Small:partno=S1,price=+4;Large");

  ClickRow(1);  // the middle entry
  Click("btnDeleteOptionValue");
  EXPECT_EQ(Value(), "X-Small:price=1;Large");
  // No row is selected afterwards: nothing to edit or delete.
  EXPECT_FALSE(Enabled("btnEditOptionValue"));
  EXPECT_FALSE(Enabled("btnDeleteOptionValue"));
  ClickRow(0);  // the first
  Click("btnDeleteOptionValue");
  EXPECT_EQ(Value(), "Large");
  // The value is changed directly in the model, so Reload has to be called before the editor shows
  // the two new rows.
  model.colOptions->at(0).OptionValue = "A;B";
  Select(0);
  editor.Reload();
  Select(0);
  ClickRow(1);  // the last
  Click("btnDeleteOptionValue");
  EXPECT_EQ(Value(), "A");
  ClickRow(0);  // the only one
  Click("btnDeleteOptionValue");
  // Deleting the only entry leaves an empty value string.
  EXPECT_EQ(Value(), "");
  EXPECT_FALSE(Enabled("btnEditOptionValue"));
  EXPECT_FALSE(Enabled("btnDeleteOptionValue"));
}

TEST_F(OptionEditorTest, CheckBoxRows) {
  AddOption("Gift Wrapped");
  AnswerValue("S");
  Click("btnAddOptionValue");
  // Switching to Check Box asks whether to replace the existing values; Yes replaces S with the
  // fixed pair Yes;No.
  ui.answers.push_back(wizard::Answer::Yes);  // replace the values
  ChooseType("Check Box");
  EXPECT_EQ(Value(), "Yes;No");
  EXPECT_EQ(Rows(), (QStringList{"Yes|||", "No|||"}));
  // A check box's two rows are fixed, so Add is disabled.
  EXPECT_FALSE(Enabled("btnAddOptionValue"));

  ClickRow(1);
  EXPECT_TRUE(Enabled("btnEditOptionValue"));
  // Check box rows can be edited but never deleted.
  EXPECT_FALSE(Enabled("btnDeleteOptionValue"));
  ui.clear();
  Click("btnEditOptionValue");
  ExpectOnlyMessage(kTitle, "There are no options assiciated with the No value of a checkbox.",
                    MessageIcon::Information);

  ClickRow(0);
  Answer({{"txtPriceValue", "+2"}});
  Click("btnEditOptionValue");
  // Only the Yes row takes modifiers; the No row's edit is refused with a message.
  EXPECT_EQ(Value(), "Yes:price=+2;No");

  ClickRow(0);
  EXPECT_FALSE(Enabled("btnDeleteOptionValue"));
  // Switching back to a list type keeps Yes;No as ordinary values and re-enables Add and Delete.
  ChooseType("Drop Down List");  // switching back keeps the values
  EXPECT_EQ(Value(), "Yes:price=+2;No");
  EXPECT_TRUE(Enabled("btnAddOptionValue"));
  EXPECT_TRUE(Enabled("btnDeleteOptionValue"));  // the row is still selected
}

TEST_F(OptionEditorTest, TypeRulesAndTheirInstructions) {
  AddOption("Card");
  AnswerValue("29");
  Click("btnAddOptionValue");
  ui.clear();
  ChooseType("Multi-line Text Box");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Information);
  // Choosing Multi-line Text Box shows its instructions, five lines joined by CR LF, and asks
  // nothing because the single value 29 already fits.
  EXPECT_TRUE(ui.messages()[0].text.startsWith("With a Multi-Line Text Box you need to add exactly 2 options.\r\n"));
  EXPECT_EQ(ui.messages()[0].text.count("\r\n"), 4);
  EXPECT_EQ(Value(), "29");

  // A second option of another type; selecting the first again shows the instructions again.
  AddOption("Ref");
  ui.clear();
  ChooseType("Hidden");
  ASSERT_EQ(ui.messages().size(), 1u);
  // The Hidden instructions run to six lines.
  EXPECT_EQ(ui.messages()[0].text.count("\r\n"), 5);
  EXPECT_TRUE(ui.messages()[0].text.endsWith("and the Option Value would be \"/Carproducts.html\"."));
  ui.clear();
  // Selecting an option in the list shows its type's instructions again; Reload does not, as a
  // later test checks.
  Select(0);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.startsWith("With a Multi-Line"));

  ui.clear();
  AnswerValue("3");
  Click("btnAddOptionValue");
  // Two values are already stored, so a third is refused before the dialog opens and no handler is
  // queued.
  Click("btnAddOptionValue");  // a third size is refused before the dialog opens
  ExpectOnlyMessage(QStringLiteral("Option Error"),
                    "A Multi-line Text Box takes exactly 2 Option Values: the colums and the rows.",
                    MessageIcon::Information);
  EXPECT_EQ(Value(), "29;3");

  // Values that a type would drop are asked about first; No keeps the type.
  ui.clear();
  // Text Box takes no values, so switching to it asks first. No leaves both the model's type and
  // the combo box on the old type.
  ui.answers.push_back(wizard::Answer::No);
  ChooseType("Text Box");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].kind, Shown::Kind::Question);
  EXPECT_EQ(Value(), "29;3");
  EXPECT_EQ(model.colOptions->at(0).OptionType, "Multi-line Text Box");
  EXPECT_EQ(Get<QComboBox>("OptionTypeCombo").currentText(), QStringLiteral("Multi-line Text Box"));
  ui.answers.push_back(wizard::Answer::Yes);
  // Yes clears the values and switches the type without any further message.
  ChooseType("Text Box");
  EXPECT_EQ(Value(), "");
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(OptionEditorTest, AHiddenOptionTakesOneBareValue) {
  AddOption("Ref");
  AnswerValue("Red", "+1.50");
  Click("btnAddOptionValue");
  AnswerValue("x2");
  Click("btnAddOptionValue");
  ui.clear();
  // Switching to Hidden with two values stored shows only the instructions; no question is
  // scripted, and TearDown would fail if one were asked.
  ChooseType("Hidden");  // with values: its instructions all the same
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.startsWith("Hidden options are for"));
  // The values are cleared in the model so that the single-value rule can be tested from empty.
  model.colOptions->at(0).OptionValue.clear();
  editor.Reload();
  Select(0);
  ui.clear();
  AnswerValue("/shop.html");
  Click("btnAddOptionValue");
  EXPECT_EQ(Value(), "/shop.html");
  // The second add is refused before the dialog opens.
  Click("btnAddOptionValue");
  ExpectOnlyMessage(QStringLiteral("Option Error"), "A Hidden option takes only One Option Value.",
                    MessageIcon::Information);
  EXPECT_EQ(Value(), "/shop.html");
}

TEST_F(OptionEditorTest, DeletingAnOptionLeavesNoneSelected) {
  AddOption("Size");
  AddOption("Color");
  AnswerValue("Red");
  Click("btnAddOptionValue");
  ClickRow(0);
  Select(0);
  // Deleting the selected option leaves no option selected, so Color's values are not shown and
  // every option and value control is disabled.
  Click("DeleteOptionButton");
  EXPECT_EQ(Lines(), QStringList{"Color"});
  EXPECT_EQ(model.colOptions->size(), 1u);
  EXPECT_EQ(model.colOptions->at(0).OptionName, "Color");
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_FALSE(Enabled("DeleteOptionButton"));
  EXPECT_FALSE(Enabled("OptionTypeCombo"));
  EXPECT_FALSE(Enabled("btnAddOptionValue"));
  EXPECT_FALSE(Enabled("btnEditOptionValue"));
  EXPECT_FALSE(Enabled("btnDeleteOptionValue"));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(OptionEditorTest, TheSixExamples) {
  QComboBox& types = Get<QComboBox>("cmbExampleType");
  EXPECT_EQ(types.currentText(), QStringLiteral("Drop Down List"));
  ASSERT_EQ(types.count(), 6);
  // Each example is added as a new option and selected, with the type combo set to the example's
  // type.
  for (int i = 0; i < 6; ++i) {
    types.setCurrentIndex(i);
    Click("cmdShowExample");
    EXPECT_EQ(Get<QComboBox>("OptionTypeCombo").currentText(), types.currentText());
    EXPECT_EQ(Get<QListWidget>("OptionList").currentRow(), i);
  }
  EXPECT_TRUE(ui.messages().empty());  // no instructions for the examples
  EXPECT_EQ(Lines(), (QStringList{"Size", "Color", "Gift Wrapped", "Name On Back", "Greeting Card Message",
                                  "Web Reference"}));
  Select(0);
  // The Size example carries a price, part number and weight on every row.
  EXPECT_EQ(Rows(), (QStringList{"S|12|A21b|5", "M|12|A21c|5", "L|12|A21e|5", "XL|12|A21f|5", "XXL|13|A21g|6"}));
  Select(2);
  EXPECT_EQ(Rows(), (QStringList{"Yes|+2||", "No|||"}));
  ClickRow(0);
  // The Gift Wrapped example is a check box, so its rows cannot be deleted.
  EXPECT_FALSE(Enabled("btnDeleteOptionValue"));
  Select(5);
  EXPECT_EQ(Rows(), QStringList{QString::fromUtf8(kExampleHiddenValue.data()) + "|||"});

  types.setCurrentIndex(1);
  Click("cmdShowExample");
  // An example whose option name is already in use is refused, and no option is added.
  ExpectOnlyMessage(kAppTitle, "Example Already Exist", MessageIcon::Information);
  EXPECT_EQ(model.colOptions->size(), 6u);
}

TEST_F(OptionEditorTest, AUserOptionBlocksTheExampleOfItsName) {
  AddOption("color");
  Get<QComboBox>("cmbExampleType").setCurrentText("Radio Buttons");
  // The Radio Buttons example is named Color, and "color" matches it ignoring case.
  Click("cmdShowExample");
  ExpectOnlyMessage(kAppTitle, "Example Already Exist", MessageIcon::Information);
}

// A value list that looked empty until the option was clicked made owners think the values lost.
TEST_F(OptionEditorTest, ReloadShowsTheFirstOptionWithItsValues) {
  model.colOptions->assign({{"Size", "S;M", "drop down list"}, {"Note", "", "Text Box"}});
  editor.Reload();
  EXPECT_EQ(Lines(), (QStringList{"Size", "Note"}));
  // Reload selects the first option and shows its values at once.
  EXPECT_EQ(Get<QListWidget>("OptionList").currentRow(), 0);
  EXPECT_EQ(Rows(), (QStringList{"S|||", "M|||"}));
  EXPECT_TRUE(Enabled("DeleteOptionButton"));
  // The stored type in lower case is left as is; showing it in the combo box does not count as a
  // change of type.
  EXPECT_EQ(model.colOptions->at(0).OptionType, "drop down list");  // same type: nothing rewritten

  // Shown, not chosen: a type's instructions do not pop up.
  model.colOptions->assign({{"Notes", "40", "Multi-line Text Box"}});
  editor.Reload();
  EXPECT_EQ(Rows(), QStringList{"40|||"});
  EXPECT_EQ(Get<QComboBox>("OptionTypeCombo").currentText(), QStringLiteral("Multi-line Text Box"));
  EXPECT_TRUE(ui.messages().empty());

  // NewItem gives the model a new, empty option list, which the editor shows after Reload.
  model.NewItem();  // a new product gets a new list
  editor.Reload();
  EXPECT_TRUE(Lines().isEmpty());
  AddOption("Size");
  EXPECT_EQ(model.colOptions->size(), 1u);
}

TEST_F(OptionEditorTest, AnEntryWithACommaButNoColonIsOneRow) {
  model.colOptions->assign({{"Size", "Red,Blue;Green", "Drop Down List"}});
  editor.Reload();
  Select(0);
  // Entries are split on ';' only; a comma with no colon before it stays part of the label.
  EXPECT_EQ(Rows(), (QStringList{"Red,Blue|||", "Green|||"}));
}

TEST(OptionValueDialog, FieldsFollowTheTypeShown) {
  RecordingInteraction ui;
  PlainNumberTest numbers;
  OptionValueDialog dialog(ui, numbers);
  auto field = [&](const char* name) { return dialog.findChild<QLineEdit*>(QString::fromLatin1(name)); };
  EXPECT_EQ(dialog.objectName(), QStringLiteral("frmAddOption"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Option"));
  EXPECT_TRUE(dialog.findChild<QPushButton*>("btnAddOption_0")->isDefault());

  // A check box's value is fixed, so the value field is disabled and focus goes to the price.
  dialog.PrepareFor("Check Box");
  EXPECT_FALSE(field("txtOptionValue")->isEnabled());
  EXPECT_TRUE(field("txtPriceValue")->isEnabled());
  EXPECT_EQ(dialog.focusWidget(), field("txtPriceValue"));
  // Hidden and Multi-line Text Box options take only a bare value, so only the value field is
  // enabled.
  for (const char* type : {"Hidden", "Multi-line Text Box"}) {
    dialog.PrepareFor(type);
    EXPECT_TRUE(field("txtOptionValue")->isEnabled());
    for (const char* name : {"txtPriceValue", "txtPartNoValue", "txtWeightValue"}) EXPECT_FALSE(field(name)->isEnabled());
    EXPECT_EQ(dialog.focusWidget(), field("txtOptionValue"));
  }
  dialog.PrepareFor("Radio Buttons");
  for (const char* name : {"txtOptionValue", "txtPriceValue", "txtPartNoValue", "txtWeightValue"})
    EXPECT_TRUE(field(name)->isEnabled());

  // Numbers are checked when the field is left: +2 passes, 2 kg does not.
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  field("txtWeightValue")->setText("+2");
  QApplication::sendEvent(field("txtWeightValue"), &leave);
  // The number check runs from the event loop after the focus change, so pending events are
  // processed before the result is read.
  QCoreApplication::processEvents();  // the check runs after the focus change
  EXPECT_TRUE(ui.messages().empty());
  field("txtWeightValue")->setText("2 kg");
  QApplication::sendEvent(field("txtWeightValue"), &leave);
  QCoreApplication::processEvents();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Weight must be numeric.  Please re-enter"));
  EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Error);
  // A refused number is cleared from its field.
  EXPECT_EQ(field("txtWeightValue")->text(), QString());
  field("txtPriceValue")->setText("x");
  // A focus loss to another application skips the check, so "x" brings no second message.
  QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);  // another application took the focus
  QApplication::sendEvent(field("txtPriceValue"), &away);
  QCoreApplication::processEvents();
  EXPECT_EQ(ui.messages().size(), 1u);
}

}  // namespace
}  // namespace vendix::wizard::testing
