#pragma once
// File > Publish Site...: the site of the open page (the Site panel's folder when it has one)
// published through the PublishDialog.
class QMenu;

namespace vendix::editor {

class EditorWindow;
class SitePanel;

/// Adds the entry to `menu`, enabled while a page saved in a folder is open.
void AddPublishAction(EditorWindow& window, QMenu& menu, SitePanel& panel);

}  // namespace vendix::editor
