/*
 * Finds the user's editor through VISUAL and then EDITOR, skipping any editor that needs a
 * terminal, and starts it detached with the template's absolute path as its last argument. When no
 * such editor is set, the desktop opener gets the file's URL. Every failure, and an empty path,
 * becomes a message through UserInteraction.
 */
#include "wizard/template_editing.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "host/host_messages.h"
#include "wizard/qt_text.h"

namespace vendix::wizard {

namespace {

// Editors that draw in a terminal; started from a window they would have none to draw in.
bool NeedsTerminal(const QStringList& command) {
  static const QStringList kTerminalEditors = {
      "vi",   "vim",  "vim.basic", "vim.tiny", "vim.nox", "nvim", "view",   "nano",  "rnano", "pico",
      "ed",   "ex",   "red",       "joe",      "jed",     "jmacs", "jstar", "jpico", "micro", "mcedit",
      "ne",   "kak",  "hx",        "helix",    "mg",      "zile",  "jove",  "nvi",   "elvis", "le",
      "tilde", "dte", "editor",    "sensible-editor"};
  // Only the base name is compared, so "/usr/bin/vim" matches "vim".
  const QString name = QFileInfo(command.front()).fileName();
  if (kTerminalEditors.contains(name)) return true;
  // Any name that starts with "emacs" counts as windowed unless one of its arguments asks for the
  // terminal. For example, "emacs -nw" is skipped, while plain "emacs" is used.
  if (name.startsWith(QStringLiteral("emacs"))) {
    static const QStringList kTerminalFlags = {"-nw", "--no-window-system", "-t", "--tty"};
    for (const QString& argument : command.mid(1))
      if (kTerminalFlags.contains(argument)) return true;
  }
  return false;
}

}  // namespace

std::optional<EditorCommand> WindowedEditor(const QString& visual, const QString& editor) {
  for (const QString& setting : {visual, editor}) {
    // Split as the user quoted it; no shell ever sees the result.
    const QStringList command = QProcess::splitCommand(setting);
    // An empty or blank setting splits into nothing and is skipped. For example, with VISUAL "vim"
    // and EDITOR "gedit --new-window", the result is gedit with ["--new-window"].
    if (command.isEmpty() || NeedsTerminal(command)) continue;
    return EditorCommand{command.front(), command.mid(1)};
  }
  return std::nullopt;
}

void EditTemplateFile(const QString& path, UserInteraction& ui, const QString& visual, const QString& editor) {
  const QString title = Qs(kApplicationTitle);
  if (path.isEmpty()) {
    ui.showMessage(title, QStringLiteral("There is no template file to edit.  Type its path or choose it with Browse."),
                   MessageIcon::Information);
    return;
  }
  // An absolute path never starts with "-", so no editor can take it for an option.
  const QString file = QFileInfo(path).absoluteFilePath();
  if (const auto command = WindowedEditor(visual, editor)) {
    // A failed start is reported and goes no further; the desktop opener is not tried then.
    if (!ui.startDetached(command->program, command->arguments + QStringList{file}))
      ui.showMessage(title,
                     QStringLiteral("The editor \"%1\" could not be started to edit\r\n%2").arg(command->program, file),
                     MessageIcon::Warning);
    return;
  }
  // Reached only when neither variable names a windowed editor.
  if (!ui.openUrl(QUrl::fromLocalFile(file)))
    ui.showMessage(title, QStringLiteral("No application could be found to open\r\n%1").arg(file),
                   MessageIcon::Warning);
}

void EditTemplateFile(const QString& path, UserInteraction& ui) {
  EditTemplateFile(path, ui, qEnvironmentVariable("VISUAL"), qEnvironmentVariable("EDITOR"));
}

}  // namespace vendix::wizard
