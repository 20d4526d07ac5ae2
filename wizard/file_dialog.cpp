/*
 * Implements CDialog's file chooser. Show turns the object's public settings into a FileRequest
 * and has the UserInteraction seam choose the files. It then vets each absolute path with
 * Acceptable, which checks existence, creation and writability, and may warn or ask. Only when
 * every chosen file passes are selected_ and FileName replaced. PlatformFilter turns a
 * "description|patterns" filter into Qt's ";;" form.
 */
#include "wizard/file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "host/host_messages.h"
#include "wizard/qt_text.h"

namespace vendix::wizard {

QString CDialog::PlatformFilter(const QString& pairs) {
  const QStringList parts = pairs.split(QLatin1Char('|'));
  QStringList filters;
  static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  // The parts are taken in pairs, and an unpaired last part is skipped. For example, "Text
  // (*.txt)|*.txt|All (*.*)|*.*" becomes "Text (*.txt);;All (*)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    description.remove(trailingPatterns);
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // "*.*" means every file; here it would only match names with a dot.
    for (QString& pattern : patterns)
      if (pattern.trimmed() == QStringLiteral("*.*")) pattern = QStringLiteral("*");
    // The dialog filters by the patterns in the last parentheses, so the text shows what it does.
    filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

bool CDialog::ShowOpen() { return Show(FileRequest::Mode::Open); }
bool CDialog::ShowSave() { return Show(FileRequest::Mode::Save); }

bool CDialog::Show(FileRequest::Mode mode) {
  FileRequest request;
  request.mode = mode;
  request.title = DialogTitle;
  // With a FileName set, the request's directory also carries that name, joined to InitDir.
  request.directory = FileName.isEmpty() ? InitDir : QDir(InitDir).filePath(FileName);
  request.filter = PlatformFilter(Filter);
  // FilterIndex counts from 1, while the request counts from 0.
  request.filterIndex = FilterIndex - 1;
  request.readOnly = ReadOnly;
  request.mustExist = FileMustExist;
  // Several files may be chosen only when opening.
  request.multiple = MultiSelect && mode == FileRequest::Mode::Open;
  QStringList files = ui_.chooseFiles(request);
  if (files.isEmpty()) return false;
  for (QString& file : files) {
    file = QFileInfo(file).absoluteFilePath();
    // A single rejected file fails the whole choice and leaves the earlier selection as it was.
    if (!Acceptable(file)) return false;
  }
  selected_ = files;
  FileName = files.front();
  return true;
}

bool CDialog::Acceptable(const QString& file) {
  const QFileInfo info(file);
  const QString title = Qs(kApplicationTitle);
  if (!info.exists()) {
    if (FileMustExist) {
      ui_.showMessage(title, QStringLiteral("%1\r\nFile not found.").arg(file), MessageIcon::Warning);
      return false;
    }
    if (PromptCreate &&
        ui_.ask(title, QStringLiteral("%1\r\nThis file does not exist.\r\nDo you want to create it?").arg(file),
                MessageIcon::Question, {Answer::Yes, Answer::No}, Answer::No) != Answer::Yes)
      return false;
  }
  if (MustBeWritable) {
    // A file that does not exist yet needs a writable folder instead.
    const bool writable = info.exists() ? info.isWritable() : QFileInfo(info.absolutePath()).isWritable();
    if (!writable) {
      ui_.showMessage(title, QStringLiteral("%1\r\nThis file cannot be written.").arg(file), MessageIcon::Warning);
      return false;
    }
  }
  return true;
}

}  // namespace vendix::wizard
