// Screen readers name every control: a "?" is heard as the help of its field, a field by its label.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "wizard/discount_dialog.h"
#include "wizard/option_editor.h"
#include "wizard/option_value_dialog.h"
#include "wizard/options_dialog.h"
#include "wizard/tests/wizard_fixture.h"

namespace vendix::wizard::testing {
namespace {

QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->text(QAccessible::Name) : QString();
}

// Every control of `window` without a name, and every "?" not named as help.
QStringList Unnamed(QWidget& window) {
  QStringList unnamed;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                         qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                         qobject_cast<QListWidget*>(w) || qobject_cast<QTreeWidget*>(w);
    if (!control || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())) continue;  // the combo's own
    const QString name = AccessibleName(w);
    const auto* button = qobject_cast<QAbstractButton*>(w);
    if (name.trimmed().isEmpty() || (button && button->text() == QLatin1String("?") && !name.startsWith("Help: ")))
      unnamed << w->objectName() + QLatin1String(" (") + name + QLatin1Char(')');
  }
  return unnamed;
}

using AccessibleNamesTest = WizardFixture;

TEST_F(AccessibleNamesTest, EveryControlOfEveryWindowHasAName) {
  Open();
  OptionValueDialog valueDialog(ui, numbers, window.get());
  window->setOptionEditor(new OptionEditor(window->model(), ui, valueDialog, window->wizardTitle()));
  DiscountDialog discount(ui, numbers, window.get());
  OptionsDialog options(store, settings, ui, QStringLiteral("FrontPage"), window.get());
  EXPECT_EQ(Unnamed(*window).join(", ").toStdString(), "");
  EXPECT_EQ(Unnamed(valueDialog).join(", ").toStdString(), "");
  EXPECT_EQ(Unnamed(discount).join(", ").toStdString(), "");
  EXPECT_EQ(Unnamed(options).join(", ").toStdString(), "");
  EXPECT_EQ(AccessibleName(&Find<QAbstractButton>(QStringLiteral("HelpButton_3"))).toStdString(), "Help: Price");
  window->close();
}

}  // namespace
}  // namespace vendix::wizard::testing
