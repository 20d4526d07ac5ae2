#pragma once
// The window title's folder: two editors on pages of one file name in different folders would
// otherwise show the same title. A page's title names its folder while another editor, a window
// of this program or another running editor (as its recovery lock names its page), has a page
// of the same file name from another folder open.
#include <QString>
#include <QStringList>

namespace vendix::editor {

class EditorWindow;

/// The end of `page`'s folder that tells it from every page in `others` with its file name in
/// another folder: the folder's name, or as much more of its path as it takes; empty when no
/// such page is open.
QString DistinguishingFolder(const QString& page, const QStringList& others);
/// The pages open in the other editors: this program's other windows, and the other running
/// editors that have a page named `fileName` open.
QStringList PagesOfOtherEditors(const EditorWindow& window, const QString& fileName);
/// `changed` shows another page or the page under another name: it and this program's other
/// editor windows title themselves anew.
void RetitleEditorWindows(EditorWindow& changed);

}  // namespace vendix::editor
