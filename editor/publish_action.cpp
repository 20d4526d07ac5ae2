/*
 * Adds File > Publish Site... to a menu. Triggering it makes sure the page is saved, picks the
 * site folder and runs a PublishDialog with a keychain secret store, telling the Site panel when a
 * run ends. The entry's enabled state is recomputed on each window title change.
 */
#include "editor/publish_action.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "editor/editor_window.h"
#include "editor/publish_dialog.h"
#include "editor/secret_store.h"
#include "editor/site_panel.h"
#include "wizard/user_interaction.h"

namespace vendix::editor {

void AddPublishAction(EditorWindow& window, QMenu& menu, SitePanel& panel) {
  auto* action = menu.addAction(QObject::tr("&Publish Site..."));
  action->setObjectName(QStringLiteral("actionPublishSite"));
  QObject::connect(action, &QAction::triggered, &window, [&window, &panel] {
    const QString title = QObject::tr("Publish Site");
    // What is sent is what is saved.
    if (window.isModified()) {
      const wizard::Answer answer = window.ui().ask(
          title, QObject::tr("%1 has unsaved changes, and a publish sends the page as saved.\nSave it first?")
                     .arg(QDir::toNativeSeparators(window.filePath())),
          wizard::MessageIcon::Warning, {wizard::Answer::Save, wizard::Answer::Cancel}, wizard::Answer::Cancel);
      // Cancel, a dismissed question or a failed save ends here without opening the dialog.
      if (answer != wizard::Answer::Save || !window.save()) return;
    }
    // With no folder set in the Site panel, the folder holding the saved page is the site.
    const QString folder = panel.folder().isEmpty() ? QFileInfo(window.filePath()).absolutePath() : panel.folder();
    KeychainSecretStore secrets;
    PublishDialog dialog(window.ui(), window.settings(), secrets, folder, &window);
    // The dialog emits published at the end of every run, whatever the run's outcome.
    QObject::connect(&dialog, &PublishDialog::published, &panel, [&panel] { panel.markPublished(); });
    window.ui().execDialog(dialog);
  });
  const auto update = [&window, action] { action->setEnabled(window.hasPage() && !window.filePath().isEmpty()); };
  update();
  // The window title change is the only signal here that re-evaluates the entry.
  QObject::connect(&window, &QWidget::windowTitleChanged, action, update);
}

}  // namespace vendix::editor
