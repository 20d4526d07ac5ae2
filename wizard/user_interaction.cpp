#include "wizard/user_interaction.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

namespace vendix::wizard {

namespace {

QMessageBox::Icon ToQt(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButton ToQt(Answer answer) {
  switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Save: return QMessageBox::Save;
    case Answer::Discard: return QMessageBox::Discard;
  }
  return QMessageBox::Ok;
}

QWidget* Owner(QWidget* parent) { return parent ? parent : QApplication::activeWindow(); }

}  // namespace

void QtUserInteraction::showMessage(const QString& title, const QString& text, MessageIcon icon) {
  QMessageBox box(ToQt(icon), title, text, QMessageBox::Ok, Owner(parent_));
  box.exec();
}

Answer QtUserInteraction::ask(const QString& title, const QString& text, MessageIcon icon,
                              const QList<Answer>& buttons, Answer escape) {
  QMessageBox box(ToQt(icon), title, text, QMessageBox::NoButton, Owner(parent_));
  for (Answer answer : buttons) box.addButton(ToQt(answer));
  box.setEscapeButton(box.button(ToQt(escape)));
  const int pressed = box.exec();
  for (Answer answer : buttons)
    if (pressed == ToQt(answer)) return answer;
  return escape;
}

std::optional<QString> QtUserInteraction::prompt(const QString& title, const QString& label,
                                                 const QString& initial) {
  bool ok = false;
  const QString text = QInputDialog::getText(Owner(parent_), title, label, QLineEdit::Normal, initial, &ok);
  if (!ok) return std::nullopt;
  return text;
}

int QtUserInteraction::execDialog(QDialog& dialog) { return dialog.exec(); }

QStringList QtUserInteraction::chooseFiles(const FileRequest& request) {
  QFileDialog dialog(Owner(parent_), request.title, request.directory, request.filter);
  const QStringList filters = request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  if (request.filterIndex >= 0 && request.filterIndex < filters.size())
    dialog.selectNameFilter(filters.at(request.filterIndex));
  if (request.mode == FileRequest::Mode::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.multiple    ? QFileDialog::ExistingFiles
                       : request.mustExist ? QFileDialog::ExistingFile
                                           : QFileDialog::AnyFile);
  }
  dialog.setOption(QFileDialog::ReadOnly, request.readOnly);
  if (dialog.exec() != QDialog::Accepted) return {};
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
