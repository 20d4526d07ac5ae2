#include "wizard/user_interaction.h"

#include "wizard/access_keys.h"
#include "wizard/fixed_window.h"
#include "wizard/message_dialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace vendix::wizard {

ExactWindowTitles::ExactWindowTitles() : displayName_(QGuiApplication::applicationDisplayName()) {
  // Without a display name of its own the application name stands in, and nothing is appended.
  active_ = displayName_ != QCoreApplication::applicationName();
  // An empty display name is one every title ends with, so nothing is appended.
  if (active_) QGuiApplication::setApplicationDisplayName(QString());
}

ExactWindowTitles::~ExactWindowTitles() {
  if (active_) QGuiApplication::setApplicationDisplayName(displayName_);
}

QWidget* BoxOwner(QWidget* setOwner) {
  // A box owned by another window would take the activation away from the modal dialog the user
  // works in, which then counts as left.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return setOwner ? setOwner : QApplication::activeWindow();
}

namespace {

// Runs `dialog` modally, then hands the keyboard back to the window that had it. Window managers
// do that themselves; without one the window stays inactive, and its shortcuts dead, though keys
// still reach its text.
int ExecModal(QDialog& dialog) {
  const QPointer<QWidget> before = QApplication::activeWindow();
  const int result = dialog.exec();
  if (before && before->isVisible() && QApplication::activeWindow() != before) before->activateWindow();
  return result;
}

}  // namespace

void QtUserInteraction::showMessage(const QString& title, const QString& text, MessageIcon icon) {
  const ExactWindowTitles exactTitle;
  MessageDialog box(icon, title, text, {Answer::Ok}, Answer::Ok, BoxOwner(parent_));
  ExecModal(box);
}

Answer QtUserInteraction::ask(const QString& title, const QString& text, MessageIcon icon,
                              const QList<Answer>& buttons, Answer escape) {
  const ExactWindowTitles exactTitle;
  MessageDialog box(icon, title, text, buttons, escape, BoxOwner(parent_));
  ExecModal(box);
  return box.answer();
}

std::optional<QString> QtUserInteraction::prompt(const QString& title, const QString& label,
                                                 const QString& initial) {
  const ExactWindowTitles exactTitle;
  QInputDialog dialog(BoxOwner(parent_), kFixedWindowFlags);
  dialog.setWindowTitle(title);
  dialog.setLabelText(label);
  dialog.setTextValue(initial);
  // Wide enough for its title, which names the host. The dialog's layout sets its minimum size
  // from its children, so the text box carries the width.
  if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMinimumWidth(WidthForTitle(dialog, title));
  ClickAccessKeysAtOnce(dialog);
  if (ExecModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

int QtUserInteraction::execDialog(QDialog& dialog) {
  const ExactWindowTitles exactTitle;
  return ExecModal(dialog);
}

QStringList QtUserInteraction::chooseFiles(const FileRequest& request) {
  QFileDialog dialog(BoxOwner(parent_), request.title, request.directory, request.filter);
  const QStringList filters = request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  if (request.filterIndex >= 0 && request.filterIndex < filters.size())
    dialog.selectNameFilter(filters.at(request.filterIndex));
  if (request.mode == FileRequest::Mode::Folder) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
  } else if (request.mode == FileRequest::Mode::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.multiple    ? QFileDialog::ExistingFiles
                       : request.mustExist ? QFileDialog::ExistingFile
                                           : QFileDialog::AnyFile);
  }
  dialog.setOption(QFileDialog::ReadOnly, request.readOnly);
  if (ExecModal(dialog) != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

bool QtUserInteraction::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool QtUserInteraction::openUrlChecked(const QUrl& url, QObject* context, std::function<void(bool shown)> shown) {
  // QDesktopServices only starts the desktop's opener and never hears that it failed; the
  // opener is run here instead, and its exit status tells.
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty() || !context) {
    if (!openUrl(url)) return false;
    if (context) shown(true);
    return true;
  }
  auto* process = new QProcess(context);
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, context, [process, shown](int code, QProcess::ExitStatus status) {
    process->deleteLater();
    shown(status == QProcess::NormalExit && code == 0);
  });
  QObject::connect(process, &QProcess::errorOccurred, context, [process, shown](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    process->deleteLater();
    shown(false);
  });
  process->start(opener, {url.toString(QUrl::FullyEncoded)});
  return true;
}

bool QtUserInteraction::startDetached(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

}  // namespace vendix::wizard
