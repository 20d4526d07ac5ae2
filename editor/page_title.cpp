/*
 * Gives a window title just enough of its page's folder to tell it from same-named pages open
 * elsewhere: PagesOfOtherEditors gathers paths from this program's other editor windows and from
 * the window's RecoveryJournal child, DistinguishingFolder picks the shortest telling folder
 * ending, and RetitleEditorWindows makes every window refresh its title.
 */
#include "editor/page_title.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>

#include "editor/editor_window.h"
#include "editor/recovery_file.h"

namespace vendix::editor {

namespace {

QStringList FolderParts(const QString& page) {
  return QDir::cleanPath(QFileInfo(page).absolutePath()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

std::vector<EditorWindow*> EditorWindows() {
  std::vector<EditorWindow*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<EditorWindow*>(widget)) windows.push_back(window);
  return windows;
}

}  // namespace

QString DistinguishingFolder(const QString& page, const QStringList& others) {
  const QString name = QFileInfo(page).fileName();
  const QStringList folder = FolderParts(page);
  qsizetype shown = 0;  // trailing parts of `folder` the title needs
  for (const QString& other : others) {
    if (QFileInfo(other).fileName() != name) continue;
    const QStringList otherFolder = FolderParts(other);
    if (otherFolder == folder) continue;  // the same page
    // Counts the folder names both paths share from the end; one more than that tells them apart.
    // Example: /a/x/site and /b/x/site share "site" and "x", so three parts, "a/x/site", are
    // shown.
    qsizetype same = 0;
    while (same < folder.size() && same < otherFolder.size() &&
           folder[folder.size() - 1 - same] == otherFolder[otherFolder.size() - 1 - same])
      ++same;
    shown = std::max(shown, same + 1);
  }
  if (shown == 0) return {};
  // All of it: the whole path, from the root.
  if (shown > folder.size()) return QDir::toNativeSeparators(QLatin1Char('/') + folder.join(QLatin1Char('/')));
  return QDir::toNativeSeparators(folder.mid(folder.size() - shown).join(QLatin1Char('/')));
}

QStringList PagesOfOtherEditors(const EditorWindow& window, const QString& fileName) {
  QStringList pages;
  for (const EditorWindow* other : EditorWindows())
    if (other != &window && other->hasPage() && !other->filePath().isEmpty()) pages << other->filePath();
  if (auto* journal = window.findChild<RecoveryJournal*>()) pages << journal->pagesOpenElsewhere(fileName);
  return pages;
}

void RetitleEditorWindows(EditorWindow& changed) {
  changed.refreshTitle();
  for (EditorWindow* other : EditorWindows())
    if (other != &changed) other->refreshTitle();
}

}  // namespace vendix::editor
