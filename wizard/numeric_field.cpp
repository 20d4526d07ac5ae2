/*
 * Wraps the shared numeric rule in three entry points: a check now, one run when the focus leaves
 * and one run at each typed edit. A failure shows the message, empties the field and hands the
 * focus back.
 */
#include "wizard/numeric_field.h"

#include <QLineEdit>

#include "host/host_messages.h"
#include "model/field_rules.h"
#include "wizard/form_utilities.h"
#include "wizard/qt_text.h"

namespace vendix::wizard {


bool CheckNumeric(QLineEdit& field, const QString& fieldName, const NumberTest& numbers, UserInteraction& ui) {
  const std::string text = field.text().toStdString();
  if (PassesCheckNumeric(text, numbers)) return true;
  ui.showMessage(Qs(kApplicationTitle), Qs(CheckNumericMessage(fieldName.toStdString())), MessageIcon::Error);
  field.clear();
  field.setFocus(Qt::OtherFocusReason);
  return false;
}

void CheckNumericOnLeave(QLineEdit& field, const QString& fieldName, const NumberTest& numbers, UserInteraction& ui) {
  // The lambda holds the field, numbers and ui by reference, so all three must outlive the field's
  // hook.
  new FocusLeaveHook(field, [&field, fieldName, &numbers, &ui] { CheckNumeric(field, fieldName, numbers, ui); });
}

void CheckNumericOnEdit(QLineEdit& field, const QString& fieldName, const NumberTest& numbers, UserInteraction& ui,
                        const QString& skip) {
  QObject::connect(&field, &QLineEdit::textEdited, &field, [&field, fieldName, &numbers, &ui, skip](const QString& text) {
    // textEdited fires only for typing, not for the clear() in CheckNumeric, so emptying a bad
    // field does not set off the check again.
    if (skip.isEmpty() || text != skip) CheckNumeric(field, fieldName, numbers, ui);
  });
}

}  // namespace vendix::wizard
