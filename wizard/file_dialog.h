#pragma once
// CDialog: the system's open and save file dialogs with the options the wizard's windows use.
// Filters are given as "Description|pattern|Description|pattern"; the file dialog itself is
// shown through the user-interaction seam.
#include <QString>
#include <QStringList>

#include "wizard/user_interaction.h"

namespace vendix::wizard {

class CDialog {
 public:
  explicit CDialog(UserInteraction& ui) : ui_(ui) {}

  QString DialogTitle;
  /// Pairs of description and pattern separated by "|"; several patterns in one pair by ";".
  QString Filter;
  /// The pair shown first, counting from 1.
  int FilterIndex = 1;
  /// The folder the dialog starts in.
  QString InitDir;
  /// The name the dialog starts with; after a choice, the first file chosen, as a full path.
  QString FileName;
  /// Offer no way to change files inside the dialog.
  bool ReadOnly = false;
  /// Accept only names of files that exist.
  bool FileMustExist = false;
  /// Ask before accepting the name of a file that does not exist yet.
  bool PromptCreate = false;
  /// Refuse a file that cannot be written (or, when new, a folder that cannot be written).
  bool MustBeWritable = false;
  /// Let several files be chosen (open only).
  bool MultiSelect = false;

  /// Shows the open dialog; false on Cancel or a refused name, leaving FileName as it was.
  bool ShowOpen();
  /// Shows the save dialog; false on Cancel or a refused name.
  bool ShowSave();

  /// Every file of the last choice, full paths.
  const QStringList& SelectedFiles() const { return selected_; }

  /// The filter pairs in the form the platform's dialog takes ("Description (*.txt);;All Files (*)").
  static QString PlatformFilter(const QString& pairs);

 private:
  bool Show(FileRequest::Mode mode);
  bool Acceptable(const QString& file);

  UserInteraction& ui_;
  QStringList selected_;
};

}  // namespace vendix::wizard
