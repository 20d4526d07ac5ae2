#include "editor/site_panel.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "editor/editor_window.h"
#include "editor/goto_line.h"
#include "editor/site_table_model.h"
#include "wizard/user_interaction.h"

namespace vendix::editor {

namespace {

const QString kFoldersKey = QStringLiteral("sitePanel/folders");  // page folder -> site folder

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// The pages left out, in a line of the status bar.
QString SkippedText(const std::vector<SkippedFile>& skipped) {
  QStringList parts;
  for (const SkippedFile& file : skipped)
    parts << SitePanel::tr("skipped %1: %2").arg(Native(QString::fromStdString(file.path)), QString::fromStdString(file.reason));
  return parts.join(QStringLiteral("; "));
}

}  // namespace

SitePanel::SitePanel(EditorWindow& window)
    : QDockWidget(tr("Site"), &window), window_(window), applier_(window, *this) {
  setObjectName(QStringLiteral("sitePanel"));
  toggleViewAction()->setObjectName(QStringLiteral("actionSite"));
  toggleViewAction()->setText(tr("&Site"));
  toggleViewAction()->setShortcut(QKeySequence(Qt::Key_F9));
  // Shown from the keyboard, the panel takes the keys.
  connect(toggleViewAction(), &QAction::triggered, this, [this](bool shown) {
    if (!shown) return;
    ensureBody();
    place();
    raise();
    activateWindow();  // a floating panel is a window of its own
    table_->setFocus(Qt::ShortcutFocusReason);
  });
  // The rows of the pages read so far, in page order; the last part brings the site's problems.
  connect(&watcher_, &QFutureWatcher<SiteScanPart>::resultsReadyAt, this, [this] { takeParts(); });
  connect(&watcher_, &QFutureWatcher<SiteScanPart>::finished, this, [this] { takeParts(); });
  connect(&applier_, &SiteApplyController::writing, this, [this](int pages) { writingStarted(pages); });
  connect(&applier_, &SiteApplyController::written, this, [this](bool ok) { writingDone(ok); });
  connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (!visible) return;
    ensureBody();
    if (stale_ && !folder_.isEmpty()) startScan();
  });
}

// The table asks for more room than the page keeps: shown by the user for the first time, the
// docked panel takes a third of the window. A panel the window brought back keeps its size.
void SitePanel::place() {
  if (placed_) return;
  placed_ = true;
  if (!isFloating()) window_.resizeDocks({this}, {window_.height() / 3}, Qt::Vertical);
}

// Built when first needed: most starts never show the panel, and the window draws sooner without.
void SitePanel::ensureBody() {
  if (table_) return;
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);

  // On a line of its own: a long folder name neither hides the controls nor widens the panel.
  folderLabel_ = new QLabel(tr("No folder"), body);
  folderLabel_->setObjectName(QStringLiteral("siteFolder"));
  folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  folderLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  layout->addWidget(folderLabel_);
  auto* top = new QHBoxLayout;
  auto* filterLabel = new QLabel(tr("Fi&lter:"), body);
  filter_ = new QLineEdit(body);
  filter_->setObjectName(QStringLiteral("siteFilter"));
  filter_->setClearButtonEnabled(true);
  filterLabel->setBuddy(filter_);
  top->addWidget(filterLabel);
  top->addWidget(filter_, 1);
  auto* open = new QPushButton(tr("Open Fol&der..."), body);
  open->setObjectName(QStringLiteral("siteOpenFolder"));
  connect(open, &QPushButton::clicked, this, [this] { chooseFolder(); });
  top->addWidget(open);
  auto* rescan = new QPushButton(tr("Re&scan"), body);
  rescan->setObjectName(QStringLiteral("siteRescan"));
  connect(rescan, &QPushButton::clicked, this, [this] { refresh(); });
  top->addWidget(rescan);
  applyButton_ = new QPushButton(tr("&Apply Changes..."), body);
  applyButton_->setObjectName(QStringLiteral("siteApply"));
  connect(applyButton_, &QPushButton::clicked, this, [this] { applyChanges(); });
  top->addWidget(applyButton_);
  layout->addLayout(top);

  progress_ = new QProgressBar(body);
  progress_->setObjectName(QStringLiteral("siteProgress"));
  progress_->setFormat(tr("Scanning: %v of %m pages"));
  progress_->hide();
  layout->addWidget(progress_);

  model_ = new SiteTableModel(this);
  proxy_ = new QSortFilterProxyModel(this);
  proxy_->setSourceModel(model_);
  proxy_->setSortRole(SiteTableModel::SortRole);
  proxy_->setFilterKeyColumn(-1);
  proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
  connect(filter_, &QLineEdit::textChanged, proxy_, &QSortFilterProxyModel::setFilterFixedString);
  auto* tableLabel = new QLabel(tr("&Products (double-click or Enter opens the form; F2 edits name, part no, price):"), body);
  layout->addWidget(tableLabel);
  table_ = new QTableView(body);
  table_->setObjectName(QStringLiteral("siteTable"));
  table_->setModel(proxy_);
  table_->setSortingEnabled(true);
  table_->sortByColumn(-1, Qt::AscendingOrder);  // page order until a header is clicked
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setResizeContentsPrecision(100);  // rows looked at to fit a column
  // Every row the same height: the view need not measure thousands of rows as they come.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
  // Tab leaves the table for the buttons and the problems; the arrows move between cells.
  table_->setTabKeyNavigation(false);
  tableLabel->setBuddy(table_);
  connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { openRow(index.row()); });
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* enter = new QShortcut(QKeySequence(key), table_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, [this] {
      if (table_->currentIndex().isValid()) openRow(table_->currentIndex().row());
    });
  }
  layout->addWidget(table_, 3);

  auto* problemsLabel = new QLabel(tr("Site-wide pro&blems:"), body);
  layout->addWidget(problemsLabel);
  problems_ = new QListWidget(body);
  problems_->setObjectName(QStringLiteral("siteProblems"));
  problemsLabel->setBuddy(problems_);
  connect(problems_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { openProblem(problems_->row(item)); });
  layout->addWidget(problems_, 1);
  // Low minimums let the page keep most of a small window; the rows still show when it is larger.
  const int line = fontMetrics().height();
  table_->setMinimumHeight(4 * (line + 8));
  problems_->setMinimumHeight(2 * line + 8);
  setWidget(body);
  // Escape goes back to the page, as it does from the find bar.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, [this] {
    window_.activateWindow();
    window_.textEdit()->setFocus(Qt::ShortcutFocusReason);
  });

}

SitePanel::~SitePanel() {
  watcher_.cancel();
  watcher_.waitForFinished();
}

void SitePanel::setFolder(const QString& folder) {
  folder_ = QFileInfo(folder).absoluteFilePath();
  if (!pageFolder_.isEmpty()) {
    QVariantMap folders = window_.settings().value(kFoldersKey).toMap();
    folders.insert(pageFolder_, folder_);
    window_.settings().setValue(kFoldersKey, folders);
  }
  startScan();
}

void SitePanel::refresh() {
  if (!folder_.isEmpty()) startScan();
}

void SitePanel::chooseFolder() {
  wizard::FileRequest request;
  request.mode = wizard::FileRequest::Mode::Folder;
  request.title = tr("Open Folder");
  request.directory = folder_.isEmpty() ? QDir::homePath() : folder_;
  const QStringList chosen = window_.ui().chooseFiles(request);
  if (chosen.isEmpty()) return;
  show();
  ensureBody();
  place();
  raise();
  setFolder(chosen.first());
}

void SitePanel::pageShown(const QString& path) {
  if (path.isEmpty()) return;
  const QString pageFolder = QFileInfo(path).absolutePath();
  if (pageFolder == pageFolder_) return;
  pageFolder_ = pageFolder;
  QVariantMap folders = window_.settings().value(kFoldersKey).toMap();
  // A page of the site shown, met for the first time, stays in it and remembers it.
  if (!folders.contains(pageFolder) && inFolder(path)) {
    folders.insert(pageFolder, folder_);
    window_.settings().setValue(kFoldersKey, folders);
    return;
  }
  const QString folder = folders.value(pageFolder, pageFolder).toString();
  if (folder == folder_) return;
  folder_ = folder;
  if (isVisible()) startScan();
  else stale_ = true;
}

void SitePanel::pageSaved(const QString& path) {
  if (inFolder(path)) refresh();
}

bool SitePanel::inFolder(const QString& path) const {
  if (folder_.isEmpty() || path.isEmpty()) return false;
  const QString relative = QDir(folder_).relativeFilePath(QFileInfo(path).absoluteFilePath());
  return !relative.startsWith(QStringLiteral("..")) && !QDir::isAbsolutePath(relative);
}

void SitePanel::startScan() {
  ensureBody();
  stale_ = false;
  // The pages being written are read once the writing is done.
  if (isApplying()) return;
  // Its parts not taken yet are dropped with it.
  watcher_.cancel();
  partsTaken_ = 0;
  progress_->show();
  folderLabel_->setText(tr("Scanning %1...").arg(Native(folder_)));
  folderLabel_->setToolTip(Native(folder_));
  progress_->setRange(0, 0);
  watcher_.setFuture(QtConcurrent::run(
      [](QPromise<SiteScanPart>& promise, const QString& folder) {
        ScanSiteFolder(
            folder, [&promise](SiteScanPart part) { promise.addResult(std::move(part)); },
            [&promise] { return promise.isCanceled(); });
      },
      folder_));
}

void SitePanel::takeParts() {
  const QFuture<SiteScanPart> future = watcher_.future();
  while (!future.isCanceled() && partsTaken_ < future.resultCount()) {
    SiteScanPart part = future.resultAt(partsTaken_);
    // The rows shown stay until the new scan has its first.
    const bool first = partsTaken_++ == 0;
    if (first) {
      model_->startRows();
      problems_->clear();
    }
    model_->appendRows(std::move(part.products));
    // The columns fit the first rows once; after that they stay as the user leaves them.
    if (!columnsFitted_ && model_->rowCount() > 0) {
      columnsFitted_ = true;
      table_->resizeColumnsToContents();
    }
    // A current row from the start: Enter opens the first form without an arrow key first.
    if (!table_->currentIndex().isValid() && proxy_->rowCount() > 0) table_->setCurrentIndex(proxy_->index(0, 0));
    progress_->setRange(0, part.pagesTotal);
    progress_->setValue(part.pagesDone);
    if (part.last) finishScan(part);
  }
}

void SitePanel::finishScan(SiteScanPart& last) {
  progress_->hide();
  model_->finishRows(std::move(last.problems));
  problems_->addItems(last.siteProblems);
  int pages = 0;
  for (int r = 0; r < model_->rowCount(); ++r)
    if (r == 0 || model_->product(r).file != model_->product(r - 1).file) ++pages;
  const int forms = model_->rowCount();
  folderLabel_->setText(tr("%1: %2 on %3")
                            .arg(Native(folder_), forms == 1 ? tr("1 form") : tr("%1 forms").arg(forms),
                                 pages == 1 ? tr("1 page") : tr("%1 pages").arg(pages)));
  if (!last.error.isEmpty()) window_.report(tr("%1 cannot be scanned: %2").arg(Native(folder_), last.error));
  else if (!last.skipped.empty()) window_.report(SkippedText(last.skipped));
  emit scanned();
}

bool SitePanel::openRow(int row) {
  ensureBody();
  const QModelIndex index = proxy_->mapToSource(proxy_->index(row, 0));
  return index.isValid() && openProduct(model_->product(index.row()));
}

bool SitePanel::openProblem(int row) {
  ensureBody();
  const QListWidgetItem* item = problems_->item(row);
  if (!item) return false;
  // "FILE:LINE:COL: problem" names the product it was found on.
  const QString text = item->text();
  for (int r = 0; r < model_->rowCount(); ++r) {
    const SiteProduct& product = model_->product(r);
    if (text.startsWith(QString::fromStdString(product.file + ":" + PositionText(product.product) + ": ")))
      return openProduct(product);
  }
  return false;
}

bool SitePanel::openProduct(const SiteProduct& product) {
  const QString path = QDir(folder_).filePath(QString::fromStdString(product.file));
  // The page open now may be asked to save first.
  if (QFileInfo(window_.filePath()) != QFileInfo(path) && !window_.openFile(path)) return false;
  if (!window_.document()) return false;
  const std::optional<LineTarget> target = ParseLineTarget(QString::fromStdString(PositionText(product.product)));
  if (!target) return false;
  QPlainTextEdit& edit = *window_.textEdit();
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(TargetPosition(window_, *target));
  edit.setTextCursor(cursor);
  edit.centerCursor();
  edit.setFocus();
  return true;
}

bool SitePanel::applyChanges() {
  ensureBody();
  return applier_.apply(folder_, model_->editedProducts());
}

void SitePanel::writingStarted(int pages) {
  // The scan after the writing reads the pages again.
  watcher_.cancel();
  applyButton_->setEnabled(false);
  progress_->setRange(0, 0);
  progress_->show();
  folderLabel_->setText(pages == 1 ? tr("Applying the changes to 1 page...")
                                   : tr("Applying the changes to %1 pages...").arg(pages));
}

void SitePanel::writingDone(bool ok) {
  applyButton_->setEnabled(true);
  progress_->hide();
  refresh();
  emit applied(ok);
}

}  // namespace vendix::editor
