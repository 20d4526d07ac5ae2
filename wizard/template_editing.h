#pragma once
// Opening the template file for editing. The path is never part of a command line: the user's
// own editor gets it as one argument with no shell between, else the desktop opens the file.
#include <QString>
#include <QStringList>
#include <optional>

#include "wizard/user_interaction.h"

namespace vendix::wizard {

struct EditorCommand {
  QString program;
  QStringList arguments;  ///< the editor's own arguments, before the file's path

  bool operator==(const EditorCommand&) const = default;
};

/// The editor named by $VISUAL, else by $EDITOR (program and arguments split as the user wrote
/// them), skipping editors that need a terminal, which a window cannot give them.
std::optional<EditorCommand> WindowedEditor(const QString& visual, const QString& editor);

/// Edits `path`: in WindowedEditor(visual, editor) when there is one, else in the desktop's
/// application for the file. An empty path and a start that fails are reported.
void EditTemplateFile(const QString& path, UserInteraction& ui, const QString& visual, const QString& editor);

/// The same with $VISUAL and $EDITOR of this process.
void EditTemplateFile(const QString& path, UserInteraction& ui);

}  // namespace vendix::wizard
