#include "editor/site_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "editor/editor_window.h"
#include "editor/publish_marks.h"
#include "editor/goto_line.h"
#include "editor/site_table_model.h"
#include "wizard/accessible_names.h"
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
  toggleViewAction()->installEventFilter(this);  // F9 on a panel shown without the keys
  // Shown from the keyboard, the panel takes the keys; hidden, it gives them back to the page.
  connect(toggleViewAction(), &QAction::triggered, this, [this](bool shown) {
    if (!shown) {
      window_.textEdit()->setFocus(Qt::ShortcutFocusReason);
      return;
    }
    ensureBody();
    takeKeys();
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
  auto* folderLine = new QHBoxLayout;
  auto* folderLabel = new QLabel(tr("F&older:"), body);
  folderBox_ = new QComboBox(body);
  folderBox_->setObjectName(QStringLiteral("siteFolder"));
  folderBox_->setEditable(true);
  folderBox_->setInsertPolicy(QComboBox::NoInsert);
  folderBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  folderBox_->setMinimumContentsLength(20);
  folderBox_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  folderBox_->lineEdit()->setPlaceholderText(tr("No folder"));
  // A path typed is not lengthened behind the user's back to a folder of the list.
  folderBox_->completer()->setCompletionMode(QCompleter::PopupCompletion);
  folderLabel->setBuddy(folderBox_);
  connect(folderBox_, &QComboBox::textActivated, this, [this](const QString& text) { folderEntered(text); });
  connect(folderBox_->lineEdit(), &QLineEdit::returnPressed, this, [this] { folderEntered(folderBox_->currentText()); });
  summary_ = new QLabel(body);
  summary_->setObjectName(QStringLiteral("siteSummary"));
  folderLine->addWidget(folderLabel);
  folderLine->addWidget(folderBox_, 1);
  folderLine->addWidget(summary_);
  layout->addLayout(folderLine);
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
  applyButton_ = new QPushButton(tr("Apply Chan&ges..."), body);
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
  // Pages of one folder differ at the end of their paths.
  table_->setTextElideMode(Qt::ElideMiddle);
  table_->installEventFilter(this);  // F2 on a column that is not edited here
  connect(model_, &SiteTableModel::edited, this, [this] { dropStateReport(); });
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
  wizard::NameControlsByTheirLabels(*body);
  // Escape goes back to the page, as it does from the find bar.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, [this] {
    window_.activateWindow();
    window_.textEdit()->setFocus(Qt::ShortcutFocusReason);
  });
  showFolders();
}

void SitePanel::takeKeys() {
  place();
  raise();
  activateWindow();  // a floating panel is a window of its own
  table_->setFocus(Qt::ShortcutFocusReason);
}

bool SitePanel::hasKeys() const {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == this || isAncestorOf(focus));
}

bool SitePanel::eventFilter(QObject* watched, QEvent* event) {
  // F9 hides the panel only from within it: shown while the keys are elsewhere, it takes them.
  if (watched == toggleViewAction() && event->type() == QEvent::Shortcut && !isHidden() && !hasKeys()) {
    ensureBody();
    takeKeys();
    return true;
  }
  if (watched == table_ && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const QModelIndex current = table_->currentIndex();
    if (key.key() == Qt::Key_F2 && key.modifiers() == Qt::NoModifier && current.isValid() &&
        !(current.flags() & Qt::ItemIsEditable)) {
      explainReadOnlyColumn();
      return true;
    }
  }
  return QDockWidget::eventFilter(watched, event);
}

void SitePanel::explainReadOnlyColumn() {
  const auto title = [this](int column) { return model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(); };
  reportState(tr("Only the %1, %2 and %3 columns can be edited here.")
                  .arg(title(SiteTableModel::Name), title(SiteTableModel::PartNo), title(SiteTableModel::Price)));
}

void SitePanel::reportState(const QString& text) {
  window_.report(text);
  stateReport_ = text;
}

void SitePanel::dropStateReport() {
  if (!stateReport_.isEmpty() && window_.statusBar()->currentMessage() == stateReport_) window_.statusBar()->clearMessage();
  stateReport_.clear();
}

QStringList SitePanel::folderChoices() const {
  QStringList choices = pageFolder_.isEmpty() ? QStringList() : SiteFolderChoices(pageFolder_, QDir::homePath());
  if (!folder_.isEmpty() && !choices.contains(folder_)) choices.prepend(folder_);
  return choices;
}

void SitePanel::showFolders() {
  if (!folderBox_) return;
  const QStringList choices = folderChoices();
  const QSignalBlocker blocker(folderBox_);
  folderBox_->clear();
  for (const QString& choice : choices) folderBox_->addItem(Native(choice));
  folderBox_->setCurrentIndex(static_cast<int>(choices.indexOf(folder_)));
  folderBox_->setToolTip(Native(folder_));
}

void SitePanel::folderEntered(const QString& text) {
  // A folder picked may also come as Return in the line: it is scanned once.
  const bool waiting = !folderEntered_.isEmpty();
  folderEntered_ = text.trimmed();
  if (waiting || folderEntered_.isEmpty()) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        QString folder = QDir::fromNativeSeparators(std::exchange(folderEntered_, {}));
        if (folder == u'~' || folder.startsWith(QStringLiteral("~/"))) folder = QDir::homePath() + folder.mid(1);
        if (!QFileInfo(folder).isDir()) {
          reportState(tr("%1 is not a folder.").arg(Native(folder)));
          return;
        }
        setFolder(folder);
      },
      Qt::QueuedConnection);
}

SitePanel::~SitePanel() {
  watcher_.cancel();
  watcher_.waitForFinished();
}

void SitePanel::setFolder(const QString& folder) {
  folder_ = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  if (!pageFolder_.isEmpty()) {
    QVariantMap folders = window_.settings().value(kFoldersKey).toMap();
    folders.insert(pageFolder_, folder_);
    window_.settings().setValue(kFoldersKey, folders);
  }
  showFolders();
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
    showFolders();
    return;
  }
  // Else the whole site around it: the problems across its pages show only there.
  const QString folder = folders.contains(pageFolder)
                             ? folders.value(pageFolder).toString()
                             : ProposedSiteFolder(SiteFolderChoices(pageFolder, QDir::homePath()), HoldsPages);
  const bool changed = folder != folder_;
  folder_ = folder;
  showFolders();
  if (!changed) return;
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
  dropStateReport();
  progress_->show();
  summary_->setText(tr("Scanning..."));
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
      model_->startRows(folder_);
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
  summary_->setText(tr("%1 on %2").arg(forms == 1 ? tr("1 form") : tr("%1 forms").arg(forms),
                                        pages == 1 ? tr("1 page") : tr("%1 pages").arg(pages)));
  markPublished();
  if (!last.error.isEmpty()) reportState(tr("%1 cannot be scanned: %2").arg(Native(folder_), last.error));
  else if (!last.skipped.empty()) reportState(SkippedText(last.skipped));
  emit scanned();
}

void SitePanel::markPublished() {
  if (!model_) return;
  std::set<std::string> pages;
  for (int r = 0; r < model_->rowCount(); ++r) pages.insert(model_->product(r).file);
  model_->setUnpublished(PagesChangedSincePublish(window_.settings(), folder_, pages));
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
  const bool edited = model_->hasEdits();
  const bool started = applier_.apply(folder_, model_->editedProducts());
  // Its word that nothing was edited holds until something is.
  if (!edited) stateReport_ = window_.statusBar()->currentMessage();
  return started;
}

void SitePanel::writingStarted(int pages) {
  // The scan after the writing reads the pages again.
  watcher_.cancel();
  applyButton_->setEnabled(false);
  progress_->setRange(0, 0);
  progress_->show();
  summary_->setText(pages == 1 ? tr("Applying the changes to 1 page...")
                               : tr("Applying the changes to %1 pages...").arg(pages));
}

void SitePanel::writingDone(bool ok) {
  applyButton_->setEnabled(true);
  progress_->hide();
  refresh();
  emit applied(ok);
}

}  // namespace vendix::editor
