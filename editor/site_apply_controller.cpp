/*
 * Applies the Site panel's edited rows to the site's pages in two passes of ApplySiteCatalogue: a
 * dry run on the GUI thread yields the diff and refusals the user confirms, then the real run goes
 * to a worker through a QFutureWatcher. pages_ holds the absolute paths being written between
 * apply() and finish(), so that finish() reloads the open page when it was among them. The
 * writing() and written() signals bracket the worker's run.
 */
#include "editor/site_apply_controller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include "editor/editor_window.h"
#include "editor/file_actions.h"
#include "editor/site_apply_dialog.h"
#include "catalogue/catalogue_export.h"
#include "platform/user_paths.h"
#include "wizard/user_interaction.h"

namespace vendix::editor {

namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// Absolute, so it compares equal with the paths apply() collects; empty for a page never saved,
// which matches none of them.
QString OpenPage(const EditorWindow& window) {
  return window.filePath().isEmpty() ? QString() : QFileInfo(window.filePath()).absoluteFilePath();
}

}  // namespace

QStringList NoticeLines(const std::vector<catalogue::ApplyNotice>& notices) {
  using Kind = catalogue::ApplyNotice::Kind;
  QStringList lines;
  for (const catalogue::ApplyNotice& notice : notices) {
    const QString reason = QString::fromStdString(notice.reason);
    // The rows are the panel's own: the catalogue's line means nothing to the user.
    const QString place = QString::fromStdString(notice.page + ":" + notice.position);
    // A notice names a row only with a nonzero row and a page; otherwise a warning has no place,
    // and a refusal or any other kind shows as its bare reason. For example a refusal on page
    // shop.html at position 12:5 reads "shop.html:12:5: refused: " followed by the reason.
    const bool ofRow = notice.row != 0 && !notice.page.empty();
    if (notice.kind == Kind::Refused && ofRow) lines << SiteApplyController::tr("%1: refused: %2").arg(place, reason);
    else if (notice.kind == Kind::Warning && ofRow) lines << SiteApplyController::tr("%1: warning: %2").arg(place, reason);
    else if (notice.kind == Kind::Warning) lines << SiteApplyController::tr("warning: %1").arg(reason);
    else if (notice.kind == Kind::StoreWarning) lines << SiteApplyController::tr("Your settings: %1").arg(reason);
    else lines << reason;
  }
  return lines;
}

SiteApplyController::SiteApplyController(EditorWindow& window, QWidget& dialogParent)
    : window_(window), dialogParent_(dialogParent) {
  connect(&watcher_, &QFutureWatcher<SiteApplied>::finished, this, [this] { finish(); });
}

SiteApplyController::~SiteApplyController() { watcher_.waitForFinished(); }

bool SiteApplyController::apply(const QString& folder, std::vector<SiteProduct> edited) {
  // One writing at a time: a second call while the worker runs does nothing.
  if (isApplying()) return false;
  if (edited.empty()) {
    window_.report(tr("No price, name or part number was edited."));
    return false;
  }
  const QDir root(folder);
  std::set<QString> pages;
  for (const SiteProduct& p : edited) pages.insert(QFileInfo(root.filePath(QString::fromStdString(p.file))).absoluteFilePath());
  const QString open = OpenPage(window_);
  // The open page is not written behind the editor's back.
  if (pages.count(open) > 0 && window_.isModified()) {
    const wizard::Answer answer = window_.ui().ask(
        tr("Apply Changes"),
        tr("%1 is open with unsaved changes, and the changes apply to it.\nSave it first?").arg(Native(open)),
        wizard::MessageIcon::Warning, {wizard::Answer::Save, wizard::Answer::Cancel}, wizard::Answer::Cancel);
    // A cancelled question or a failed save stops here, before anything is written.
    if (answer != wizard::Answer::Save || !window_.save()) return false;
  }

  // The folder chosen may be reached through a symbolic link (a page opened as link/shop.html);
  // only links inside it are refused.
  const QString resolved = QFileInfo(folder).canonicalFilePath();
  const SiteApply site{catalogue::ExportCatalogue(edited).text,
                       QFile::encodeName(resolved.isEmpty() ? folder : resolved).toStdString(), UserSettingsFile()};
  // The diff of a few edited rows takes no time; the writing, with every page synced, may.
  const SiteApplied dryRun = ApplySiteCatalogue(site, true);
  const QStringList refused = NoticeLines(dryRun.notices);
  if (dryRun.diff.empty()) {
    window_.ui().showMessage(tr("Apply Changes"), tr("Nothing can be applied:\n%1").arg(refused.join(u'\n')),
                             wizard::MessageIcon::Warning);
    return false;
  }
  SiteApplyDialog dialog(QString::fromStdString(dryRun.diff), refused, &dialogParent_);
  if (window_.ui().execDialog(dialog) != QDialog::Accepted) return false;

  // Set only once the user accepts, so finish() reloads only pages this run writes.
  pages_ = std::move(pages);
  emit writing(static_cast<int>(pages_.size()));
  // The lambda holds its own copy of `site`, so the worker needs nothing of this object.
  watcher_.setFuture(QtConcurrent::run([site] { return ApplySiteCatalogue(site, false); }));
  return true;
}

void SiteApplyController::finish() {
  const SiteApplied result = watcher_.result();
  // An open page edited again during the writing is left alone rather than replaced by the reload.
  if (pages_.count(OpenPage(window_)) > 0 && !window_.isModified()) ReloadPage(window_);
  pages_.clear();
  if (result.totals)
    window_.report(tr("Pages changed: %1, forms changed: %2, rows refused: %3")
                       .arg(result.totals->pages).arg(result.totals->forms).arg(result.totals->refused));
  if (!result.notices.empty())
    window_.ui().showMessage(tr("Apply Changes"), NoticeLines(result.notices).join(u'\n'),
                             wizard::MessageIcon::Warning);
  emit written(result.totals && result.totals->refused == 0 && !result.totals->saveFailed);
}

}  // namespace vendix::editor
