#pragma once
// View > Site: every product form of the open page's site (or a folder chosen), its problems,
// a double-click to open a form, and prices, names and part numbers edited and applied (by the
// SiteApplyController it holds).
#include <QDockWidget>
#include <QFutureWatcher>
#include <QString>
#include <QStringList>

#include "editor/site_apply_controller.h"
#include "editor/site_scan_job.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace vendix::editor {

class EditorWindow;
class SiteTableModel;

class SitePanel final : public QDockWidget {
  Q_OBJECT
 public:
  explicit SitePanel(EditorWindow& window);
  /// Cancels a scan; the pages being written are waited for.
  ~SitePanel() override;

  QString folder() const { return folder_; }
  /// Scans `folder` (remembered for the folder of the open page) off the GUI thread, the rows
  /// shown as they are read; a scan running is cancelled.
  void setFolder(const QString& folder);
  /// Scans the folder again.
  void refresh();
  /// The folders offered for the open page's: that folder and its parents, and the folder scanned.
  QStringList folderChoices() const;
  bool isScanning() const { return watcher_.isRunning(); }
  bool isApplying() const { return applier_.isApplying(); }
  /// Opens the page of the table's (sorted, filtered) row `row` with the cursor in its form.
  bool openRow(int row);
  /// Asks for a folder and scans it.
  void chooseFolder();
  /// Opens the product a site-wide problem of the list names.
  bool openProblem(int row);
  /// Shows the edits as a diff, then writes them as `vendix-form apply` does, off the GUI thread;
  /// false when nothing is written. applied() tells when the writing is done and read again.
  bool applyChanges();
  /// The open page's folder changed: scan the folder remembered for it, or that folder.
  void pageShown(const QString& path);
  /// A page was saved: scan again when it is in the folder.
  void pageSaved(const QString& path);
  /// Marks anew the pages changed since the site's last publish.
  void markPublished();

  QTableView& table() {
    ensureBody();
    return *table_;
  }
  SiteTableModel& model() {
    ensureBody();
    return *model_;
  }
  QSortFilterProxyModel& proxy() {
    ensureBody();
    return *proxy_;
  }
  QListWidget& siteProblems() {
    ensureBody();
    return *problems_;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  /// A scan's results are shown.
  void scanned();
  /// Apply Changes wrote what it could; false when a row was refused or a page not saved.
  void applied(bool ok);

 private:
  void ensureBody();
  void place();
  void takeKeys();
  bool hasKeys() const;
  void showFolders();
  void folderEntered(const QString& text);
  void reportState(const QString& text);
  void dropStateReport();
  void explainReadOnlyColumn();
  void startScan();
  void takeParts();
  void finishScan(SiteScanPart& last);
  void writingStarted(int pages);
  void writingDone(bool ok);
  bool inFolder(const QString& path) const;
  bool openProduct(const SiteProduct& product);

  EditorWindow& window_;
  QString folder_;
  QString pageFolder_;
  bool stale_ = true;  // the folder changed while the panel was hidden
  int partsTaken_ = 0;  // of the running scan's results
  bool columnsFitted_ = false;
  bool placed_ = false;  // given its first size in the window
  QString stateReport_;  // in the status bar while true of the table: gone once it no longer is
  QString folderEntered_;  // typed or picked, taken once the event is handled
  QFutureWatcher<SiteScanPart> watcher_;
  SiteApplyController applier_;
  SiteTableModel* model_ = nullptr;  // children of the panel
  QSortFilterProxyModel* proxy_ = nullptr;
  QComboBox* folderBox_ = nullptr;
  QLabel* summary_ = nullptr;
  QLineEdit* filter_ = nullptr;
  QTableView* table_ = nullptr;
  QListWidget* problems_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* applyButton_ = nullptr;
};

}  // namespace vendix::editor
