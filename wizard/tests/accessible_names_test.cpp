// Screen readers name every control: a field by its label, a "?" as the help of its field.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <functional>

#include "wizard/accessible_names.h"
#include "wizard/discount_dialog.h"
#include "wizard/message_dialog.h"
#include "wizard/option_editor.h"
#include "wizard/option_value_dialog.h"
#include "wizard/options_dialog.h"
#include "wizard/testing/spoken_names.h"
#include "wizard/tests/wizard_fixture.h"

namespace vendix::wizard::testing {
namespace {

// Asks Qt's accessibility layer for the name a screen reader would read, rather than the widget's
// accessibleName property. When Qt offers no interface for the widget, the result is an empty
// string.
QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->text(QAccessible::Name) : QString();
}

// Each case gives a label text, the name NameFromLabel must keep, and the note NoteFromLabel must
// split off. A trailing colon and blanks go, a single & is dropped and && becomes &. A trailing
// parenthesised part becomes the note, but a label that is nothing but parentheses keeps them as
// its name and has no note.
TEST(NameFromLabel, KeepsWhatTheLabelCallsTheField) {
  const struct {
    const char* label;
    const char* name;
    const char* note;
  } cases[] = {
      {"Item Name", "Item Name", ""},
      {"Client Code:", "Client Code", ""},
      {"Option &Sets", "Option Sets", ""},
      {"Fish && &Chips :", "Fish & Chips", ""},
      {"&Products (double-click opens it; F2 edits):", "Products", "double-click opens it; F2 edits"},
      {"(copy from the box below)", "(copy from the box below)", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameFromLabel(QString::fromUtf8(c.label)).toStdString(), c.name) << c.label;
    EXPECT_EQ(NoteFromLabel(QString::fromUtf8(c.label)).toStdString(), c.note) << c.label;
  }
}

using AccessibleNamesTest = WizardFixture;

// Builds every window the wizard shows, each dialog parented to the main window and step 2 holding
// a real option editor, then requires NameFaults to find nothing in any of them. Joining the
// faults into one string makes a failure print every fault at once, tagged with the window's
// object name.
TEST_F(AccessibleNamesTest, EveryFieldOfEveryWindowIsNamedByItsLabel) {
  Open();
  OptionValueDialog valueDialog(ui, numbers, window.get());
  window->setOptionEditor(new OptionEditor(window->model(), ui, valueDialog, window->wizardTitle()));
  DiscountDialog discount(ui, numbers, window.get());
  OptionsDialog options(store, settings, ui, QStringLiteral("FrontPage"), window.get());
  MessageDialog box(MessageIcon::Question, QStringLiteral("Vendix Form Wizard"), QStringLiteral("Discard the changes?"),
                    {Answer::Yes, Answer::No}, Answer::No, window.get());
  for (QWidget* each : std::initializer_list<QWidget*>{window.get(), &valueDialog, &discount, &options, &box})
    EXPECT_EQ(NameFaults(*each).join(QLatin1Char('\n')).toStdString(), "") << each->objectName().toStdString();

  // Named after the field, not after what it holds.
  const std::pair<QWidget*, const char*> helps[] = {
      {&Find<QAbstractButton>(QStringLiteral("HelpButton_3")), "Help: Price"},
      {options.findChild<QAbstractButton*>(QStringLiteral("HelpButton_0")), "Help: Client Code"},
      {options.findChild<QAbstractButton*>(QStringLiteral("HelpButton_1")), "Help: Cgi Directory"},
      {options.findChild<QAbstractButton*>(QStringLiteral("HelpButton_2")), "Help: Multiple Item Format"},
  };
  // Each "?" button must be read as "Help: " plus its field's name: the main window's button 3 and
  // the options dialog's buttons 0 to 2.
  for (const auto& [button, name] : helps) EXPECT_EQ(AccessibleName(button).toStdString(), name);
  window->close();
}

}  // namespace
}  // namespace vendix::wizard::testing
