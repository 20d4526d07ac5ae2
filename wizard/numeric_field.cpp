#include "wizard/numeric_field.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

#include "host/host_messages.h"
#include "model/field_rules.h"
#include "wizard/qt_text.h"

namespace vendix::wizard {

namespace {

// Watches one field's focus; lives as the field's child.
class LeaveWatcher final : public QObject {
 public:
  LeaveWatcher(QLineEdit& field, QString fieldName, const NumberTest& numbers, UserInteraction& ui)
      : QObject(&field), field_(field), fieldName_(std::move(fieldName)), numbers_(numbers), ui_(ui) {
    field.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &field_ && event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Switching to another application or opening a menu is not leaving the field.
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        CheckNumeric(field_, fieldName_, numbers_, ui_);
    }
    return false;
  }

 private:
  QLineEdit& field_;
  QString fieldName_;
  const NumberTest& numbers_;
  UserInteraction& ui_;
};

}  // namespace

bool CheckNumeric(QLineEdit& field, const QString& fieldName, const NumberTest& numbers, UserInteraction& ui) {
  const std::string text = field.text().toStdString();
  if (PassesCheckNumeric(text, numbers)) return true;
  ui.showMessage(Qs(kApplicationTitle), Qs(CheckNumericMessage(fieldName.toStdString())), MessageIcon::Error);
  field.clear();
  field.setFocus(Qt::OtherFocusReason);
  return false;
}

void CheckNumericOnLeave(QLineEdit& field, const QString& fieldName, const NumberTest& numbers, UserInteraction& ui) {
  new LeaveWatcher(field, fieldName, numbers, ui);  // owned by the field
}

void CheckNumericOnEdit(QLineEdit& field, const QString& fieldName, const NumberTest& numbers, UserInteraction& ui,
                        const QString& skip) {
  QObject::connect(&field, &QLineEdit::textEdited, &field, [&field, fieldName, &numbers, &ui, skip](const QString& text) {
    if (skip.isEmpty() || text != skip) CheckNumeric(field, fieldName, numbers, ui);
  });
}

}  // namespace vendix::wizard
