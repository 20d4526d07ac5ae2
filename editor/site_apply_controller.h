#pragma once
// Apply Changes of the Site panel: the edited rows as a diff of the pages, the rows refused, then
// the pages written off the GUI thread as `vendix-form apply` writes them.
#include <QFutureWatcher>
#include <QObject>
#include <QStringList>
#include <set>
#include <vector>

#include "editor/site_scan_job.h"

class QWidget;

namespace vendix::editor {

class EditorWindow;

class SiteApplyController final : public QObject {
  Q_OBJECT
 public:
  /// The dialogs are shown over `dialogParent`.
  SiteApplyController(EditorWindow& window, QWidget& dialogParent);
  /// Waits for pages being written.
  ~SiteApplyController() override;

  bool isApplying() const { return watcher_.isRunning(); }
  /// Shows the edits of `edited`, rows of the site under `folder`, as a diff, then writes them;
  /// false when nothing is written. written() tells when the writing is done.
  bool apply(const QString& folder, std::vector<SiteProduct> edited);

 signals:
  /// The writing of `pages` pages starts: a scan reading them now would read them half written.
  void writing(int pages);
  /// The writing is done; false when a row was refused or a page not saved.
  void written(bool ok);

 private:
  void finish();

  EditorWindow& window_;
  QWidget& dialogParent_;
  QFutureWatcher<SiteApplied> watcher_;
  std::set<QString> pages_;  // being written
};

/// The refusals, warnings and failed saves of applying the panel's rows, one a line; a row is
/// named by its page and position, as the table shows it.
QStringList NoticeLines(const std::vector<catalogue::ApplyNotice>& notices);

}  // namespace vendix::editor
