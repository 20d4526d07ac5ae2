/*
 * Passes every UserInteraction call to the wrapped object unchanged, except execDialog for the
 * dialog named frmFormWizard. That window is shown and painted without a modal loop, and its Item
 * field's text is written to out_. It is then closed as rejected, so the launch goes on as if the
 * user had cancelled.
 */
#include "apps/vendix-wizard/quit_when_shown.h"

#include <QApplication>
#include <QLineEdit>
#include <ostream>

namespace vendix::wizard_app {

void QuitWhenShown::showMessage(const QString& title, const QString& text, wizard::MessageIcon icon) {
  inner_.showMessage(title, text, icon);
}

wizard::Answer QuitWhenShown::ask(const QString& title, const QString& text, wizard::MessageIcon icon,
                                  const QList<wizard::Answer>& buttons, wizard::Answer escape) {
  return inner_.ask(title, text, icon, buttons, escape);
}

std::optional<QString> QuitWhenShown::prompt(const QString& title, const QString& label, const QString& initial) {
  return inner_.prompt(title, label, initial);
}

int QuitWhenShown::execDialog(QDialog& dialog) {
  // Only the wizard window is cut short; any other dialog runs modally through inner_ as usual.
  if (dialog.objectName() != QLatin1String("frmFormWizard")) return inner_.execDialog(dialog);
  dialog.show();
  dialog.repaint();  // drawn, not only mapped
  // Lets the pending show and paint events run before the line is printed, so the timing ends with
  // the window really on screen.
  QApplication::processEvents();
  const auto* item = dialog.findChild<QLineEdit*>(QStringLiteral("Item"));
  // std::endl flushes, so a reading script sees the line at once; a missing Item field prints an
  // empty name after "shown: ".
  out_ << "shown: " << (item ? item->text().toStdString() : std::string()) << std::endl;
  // Closing as Rejected and returning the same code makes the caller treat the window as
  // cancelled.
  dialog.done(QDialog::Rejected);
  return QDialog::Rejected;
}

QStringList QuitWhenShown::chooseFiles(const wizard::FileRequest& request) { return inner_.chooseFiles(request); }

bool QuitWhenShown::openUrl(const QUrl& url) { return inner_.openUrl(url); }
bool QuitWhenShown::openUrlChecked(const QUrl& url, QObject* context, std::function<void(bool shown)> shown) {
  return inner_.openUrlChecked(url, context, std::move(shown));
}

bool QuitWhenShown::startDetached(const QString& program, const QStringList& arguments) {
  return inner_.startDetached(program, arguments);
}

}  // namespace vendix::wizard_app
