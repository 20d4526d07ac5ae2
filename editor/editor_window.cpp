/*
 * Runs the editor's main window: the page source in a plain text box beside a preview pane, the
 * menus and toolbar, opening, saving and closing pages, and the add-ins. showPage is where a page,
 * or none, becomes current; it resets the text, changes_, the modified flag, the view mode, the
 * actions, the title, the status fields and the recovery journal. newPage, openFile, closePage and
 * closeEvent all ask maySwitchPage first. Each edit of the box is recorded in changes_, and
 * pageBytes hands those ranges with the text to the document's BytesFor when saving or previewing.
 * Settings keep the recent files, the preview and source choices, web-asset loading and the layout
 * of docks and toolbars.
 */
#include "editor/editor_window.h"

#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QTextBlock>
#include <QToolBar>
#include <QUrl>

#include "editor/addin_manager.h"
#include "editor/cursor_status.h"
#include "editor/editor_version.h"
#include "editor/file_actions.h"
#include "editor/find_bar.h"
#include "editor/goto_line.h"
#include "editor/html_highlighter.h"
#include "editor/page_title.h"
#include "editor/preview_pane.h"
#include "editor/product_commands.h"
#include "editor/publish_action.h"
#include "editor/site_panel.h"
#include "editor/recovery_file.h"
#include "editor/text_edit_ops.h"
#include "files/atomic_file.h"
#include "generate/text_helpers.h"
#include "host/changed_on_disk.h"
#include "wizard/access_keys.h"
#include "wizard/user_interaction.h"

// The pictures are compiled into the static library; nothing else would pull them in.
static void InitEditorResources() { Q_INIT_RESOURCE(vendix_editor); }

namespace vendix::editor {

namespace {

// addRecentFile trims the list to this many paths, newest first.
constexpr int kMaxRecentFiles = 10;
// Keys of the values kept in settings_ between starts.
const QString kRecentFilesKey = QStringLiteral("RecentFiles");
const QString kPreviewOpenKey = QStringLiteral("PreviewOpen");
const QString kSourceShownKey = QStringLiteral("SourceShown");
const QString kWebAssetsKey = QStringLiteral("PreviewLoadsWebAssets");
const QString kWindowStateKey = QStringLiteral("WindowState");  // docked panels and toolbars

// The toolbar's pictures are drawn from SVG at the size shown: the style's own icons decode
// several large images each at every start.
QIcon ActionIcon(QStringView name) {
  // For example u"document-new" loads ":/vendix-editor/icons/actions/document-new.svg".
  return QIcon(QStringLiteral(":/vendix-editor/icons/actions/%1.svg").arg(name));
}

// No bytes means the read failed, and error says why.
struct ReadBytes {
  std::optional<std::string> bytes;
  QString error;
};

ReadBytes ReadFileBytes(const QString& path) {
  // QFile::encodeName turns the path into the local file-system encoding the byte reader takes.
  FileBytes read = vendix::ReadFileBytes(QFile::encodeName(path).toStdString());
  return {std::move(read.bytes), QString::fromStdString(read.error)};
}

}  // namespace

// Titles every message box the window shows and ends its own title.
QString EditorName() { return QStringLiteral("Vendix Page Editor"); }

// A QSettings made without arguments is stored under these two names, so they need setting before
// one is made.
void NameApplication() {
  QApplication::setApplicationName(QStringLiteral("vendix-editor"));
  QApplication::setOrganizationName(QStringLiteral("Vendix"));
  // No display name: the platform would append it to every window title, message boxes
  // included. The main window names the editor in its own title.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.vendix.Editor"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/vendix-editor/icons/org.vendix.Editor.svg")));
}

// Order matters: the preview pane, recovery journal and Site panel exist before buildMenus, whose
// actions use them, and showPage runs last because it uses all of them and the actions.
EditorWindow::EditorWindow(wizard::UserInteraction& ui, QSettings& settings, QWidget* parent)
    : QMainWindow(parent), ui_(ui), settings_(settings), host_(*this), writable_(PageIsWritable) {
  InitEditorResources();
  setObjectName(QStringLiteral("EditorWindow"));
  edit_ = new QPlainTextEdit(this);
  edit_->setObjectName(QStringLiteral("pageSource"));
  edit_->setAccessibleName(tr("Page source"));
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  edit_->setTabChangesFocus(false);
  auto* splitter = new QSplitter(this);
  splitter->setObjectName(QStringLiteral("previewSplitter"));
  splitter->addWidget(edit_);
  setCentralWidget(splitter);
  // A double-click in the preview runs the wizard's toolbar button with the cursor in that form.
  previewPane_ = std::make_unique<PreviewPane>(*this, *splitter, [this] {
    // AddButton names a button's action after its caption without the access key, so this finds
    // the add-in's button by its caption.
    if (auto* launch = findChild<QAction*>(QStringLiteral("Vendix Form Wizard"))) launch->trigger();
    else report(tr("The Vendix Form Wizard add-in is not loaded."));
  });
  highlighter_ = new HtmlHighlighter(*edit_);
  highlighter_->setPalette(edit_->palette());
  connect(edit_->document(), &QTextDocument::modificationChanged, this, [this] { updateTitle(); });
  // setPlainText counts as an edit too, which is why showPage clears changes_ right after it;
  // positions are the document's own character positions.
  connect(edit_->document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
    changes_.Change(static_cast<std::size_t>(position), static_cast<std::size_t>(removed), static_cast<std::size_t>(added));
  });
  recovery_ = new RecoveryJournal(*this);
  sitePanel_ = new SitePanel(*this);
  addDockWidget(Qt::BottomDockWidgetArea, sitePanel_);
  sitePanel_->hide();
  buildMenus();
  statusBar()->setObjectName(QStringLiteral("statusBar"));
  // Parented to the window; showPage and saveTo find it with findChild to refresh it.
  new CursorStatus(*this);
  AcceptFileDrops(*this);
  ScrollByLineWithCtrlArrows(*edit_);
  // As in the wizard: a button clicks on its Alt+letter at once, and an Alt+letter that nothing
  // takes types nothing into the page or a box.
  wizard::ClickAccessKeysAtOnce(*this);
  resize(1000, 680);
  // The Site panel comes back where it was docked, and open if it was; Find makes its bar anew.
  restoreState(settings_.value(kWindowStateKey).toByteArray());
  // The window starts with no page: the box is disabled and shows the placeholder.
  showPage(std::nullopt, {});
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->setObjectName(QStringLiteral("menuFile"));
  QAction* newAction = file->addAction(ActionIcon(u"document-new"), tr("&New"), this, [this] { newPage(); });
  newAction->setObjectName(QStringLiteral("actionNew"));
  newAction->setShortcut(QKeySequence::New);
  QAction* openAction = file->addAction(ActionIcon(u"document-open"), tr("&Open..."), this, [this] {
    wizard::FileRequest request;
    request.mode = wizard::FileRequest::Mode::Open;
    request.title = tr("Open Page");
    request.directory = filePath_.isEmpty() ? QDir::homePath() : QFileInfo(filePath_).absolutePath();
    request.filter = tr("Web pages (*.html *.htm *.shtml *.xhtml);;All files (*)");
    const QStringList files = ui_.chooseFiles(request);
    // Only the first chosen file is opened; an empty list means the dialog was cancelled.
    if (!files.isEmpty()) openFile(files.first());
  });
  openAction->setObjectName(QStringLiteral("actionOpen"));
  openAction->setShortcut(QKeySequence::Open);
  // This needs sitePanel_ already made, as the constructor does before calling buildMenus.
  file->addAction(tr("Open &Folder..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), sitePanel_, &SitePanel::chooseFolder)->setObjectName(QStringLiteral("actionOpenFolder"));
  recentMenu_ = file->addMenu(tr("Open &Recent"));
  recentMenu_->setObjectName(QStringLiteral("menuRecent"));
  // Filled as it opens: an entry must not be deleted while its own click runs.
  connect(recentMenu_, &QMenu::aboutToShow, this, &EditorWindow::fillRecentMenu);
  file->addSeparator();
  saveAction_ = file->addAction(ActionIcon(u"document-save"), tr("&Save"), this, [this] { save(); });
  saveAction_->setObjectName(QStringLiteral("actionSave"));
  saveAction_->setShortcut(QKeySequence::Save);
  saveAsAction_ = file->addAction(tr("Save &As..."), this, [this] { saveAs(); });
  saveAsAction_->setObjectName(QStringLiteral("actionSaveAs"));
  saveAsAction_->setShortcut(QKeySequence::SaveAs);
  closeAction_ = file->addAction(tr("&Close"), this, [this] { closePage(); });
  closeAction_->setObjectName(QStringLiteral("actionClose"));
  closeAction_->setShortcut(QKeySequence::Close);
  AddReloadAction(*this, *file, closeAction_);
  file->addSeparator();
  AddPublishAction(*this, *file, *sitePanel_);
  file->addSeparator();
  // close() goes through closeEvent, which asks about unsaved changes and may keep the window
  // open.
  QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
  quit->setObjectName(QStringLiteral("actionQuit"));
  quit->setShortcut(QKeySequence::Quit);

  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  edit->setObjectName(QStringLiteral("menuEdit"));
  QAction* undo = edit->addAction(tr("&Undo"), edit_, &QPlainTextEdit::undo);
  undo->setObjectName(QStringLiteral("actionUndo"));
  undo->setShortcut(QKeySequence::Undo);
  // Disabled until the box reports something to undo; the signals keep Undo and Redo in step with
  // it.
  undo->setEnabled(false);
  connect(edit_, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
  QAction* redo = edit->addAction(tr("&Redo"), edit_, &QPlainTextEdit::redo);
  redo->setObjectName(QStringLiteral("actionRedo"));
  redo->setShortcut(QKeySequence::Redo);
  redo->setEnabled(false);
  connect(edit_, &QPlainTextEdit::redoAvailable, redo, &QAction::setEnabled);
  edit->addSeparator();
  edit->addAction(tr("Cu&t"), edit_, &QPlainTextEdit::cut)->setShortcut(QKeySequence::Cut);
  edit->addAction(tr("&Copy"), edit_, &QPlainTextEdit::copy)->setShortcut(QKeySequence::Copy);
  edit->addAction(tr("&Paste"), edit_, &QPlainTextEdit::paste)->setShortcut(QKeySequence::Paste);
  edit->addSeparator();
  edit->addAction(tr("Select &All"), edit_, &QPlainTextEdit::selectAll)->setShortcut(QKeySequence::SelectAll);
  // The text box takes these keys itself while it has the focus.
  for (QAction* action : edit->actions()) action->setShortcutContext(Qt::WidgetShortcut);
  // The Find actions first show the source, then make the bar on first use through findBar.
  FindBar::AddActionsTo(*edit, *this, [this]() -> FindBar& {
    showSource();
    return findBar();
  });
  QAction* goToLine = edit->addAction(tr("&Go to Line..."), this, [this] {
    showSource();
    GoToLine(*this);
  });
  goToLine->setObjectName(QStringLiteral("actionGoToLine"));
  goToLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));

  QMenu* view = menuBar()->addMenu(tr("&View"));
  view->setObjectName(QStringLiteral("menuView"));
  previewAction_ = view->addAction(tr("&Preview"));
  previewAction_->setObjectName(QStringLiteral("actionPreview"));
  previewAction_->setShortcut(QKeySequence(Qt::Key_F12));
  previewAction_->setCheckable(true);
  connect(previewAction_, &QAction::toggled, this, [this](bool on) {
    previewPane_->setOpen(on);
    settings_.setValue(kPreviewOpenKey, on);  // the next start reopens it
    // The window never shows neither: closing the preview brings the hidden source back.
    if (!on) showSource();
    updateSourceShown();
  });
  sourceAction_ = view->addAction(tr("&Source"));
  sourceAction_->setObjectName(QStringLiteral("actionSource"));
  sourceAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
  sourceAction_->setCheckable(true);
  // The source is shown on the first start, when no value is stored.
  sourceAction_->setChecked(settings_.value(kSourceShownKey, true).toBool());
  connect(sourceAction_, &QAction::toggled, this, [this](bool on) {
    settings_.setValue(kSourceShownKey, on);
    // Hiding the source while the preview is closed opens the preview instead; that action's own
    // handler runs before updateSourceShown here.
    if (!on && !previewPane_->isOpen()) previewAction_->setChecked(true);
    updateSourceShown();
  });
  QAction* below = view->addAction(tr("Preview &Below the Source"));
  below->setObjectName(QStringLiteral("actionPreviewBelow"));
  below->setCheckable(true);
  connect(below, &QAction::toggled, this, [this](bool on) { previewPane_->setBelow(on); });
  // Off unless chosen: a page's pictures from the web tell their server the page was opened.
  QAction* webAssets = view->addAction(tr("Load Images and Styles from the &Web"));
  webAssets->setObjectName(QStringLiteral("actionLoadWebAssets"));
  webAssets->setCheckable(true);
  webAssets->setChecked(settings_.value(kWebAssetsKey, false).toBool());
  // Applied here once: the check above came before the connect, so its toggled signal reached no
  // one.
  previewPane_->setWebAssetsAllowed(webAssets->isChecked());
  connect(webAssets, &QAction::toggled, this, [this](bool on) {
    previewPane_->setWebAssetsAllowed(on);
    settings_.setValue(kWebAssetsKey, on);
  });
  browserAction_ = view->addAction(tr("Open in &Browser"), this, [this] { preview(); });
  browserAction_->setObjectName(QStringLiteral("actionOpenInBrowser"));
  // Shows and hides the Site panel; its checked state follows the dock.
  view->addAction(sitePanel_->toggleViewAction());

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->setObjectName(QStringLiteral("menuHelp"));
  help->addAction(tr("&About %1").arg(EditorName()), this, [this] {
    ui_.showMessage(tr("About %1").arg(EditorName()), VersionText() + QStringLiteral("\n\n") +
                        tr("Edits web pages as HTML source and hosts the Vendix Form Wizard add-in."),
                    wizard::MessageIcon::Information);
  })->setObjectName(QStringLiteral("actionAbout"));

  // The toolbar reuses the menu's actions, so shortcuts and enabled state are shared.
  QToolBar* bar = addToolBar(tr("Standard"));
  bar->setObjectName(QStringLiteral("standardToolBar"));
  bar->addAction(newAction);
  bar->addAction(openAction);
  bar->addAction(saveAction_);
  previewAction_->setIcon(ActionIcon(u"view-preview"));
  previewAction_->setToolTip(tr("Preview (F12)"));
  bar->addAction(previewAction_);
  // Open Recent starts disabled when no path is stored.
  updateRecentMenu();
}

// The one place a page, or none, becomes current; an empty path means a page not yet saved
// anywhere.
void EditorWindow::showPage(std::optional<PageDocument> page, const QString& path) {
  document_ = std::move(page);
  filePath_ = path;
  // Only a page from a file can be read-only; writable_, set to PageIsWritable in the constructor,
  // decides.
  readOnly_ = document_ && !path.isEmpty() && !writable_(path);
  edit_->setPlainText(document_ ? document_->text() : QString());
  // setPlainText just recorded the whole text as one change and cleared the undo history; clearing
  // changes_ makes the new text count as unedited.
  changes_.Clear();
  // Set after the text so the fresh page counts as unmodified.
  edit_->document()->setModified(false);
  edit_->setEnabled(document_.has_value());
  // An empty page is open all the same: the hint is for the window without one.
  edit_->setPlaceholderText(document_ ? QString() : tr("No page is open. Use File > New or File > Open."));
  edit_->moveCursor(QTextCursor::Start);
  // Back to source view, which leaves the box editable.
  setViewMode(SourceView);
  if (document_) {
    const QString encoding = QString::fromStdString(PageEncodingName(document_->encoding()));
    report(path.isEmpty() ? tr("New page") : tr("Opened %1 (%2)").arg(QDir::toNativeSeparators(path), encoding));
  }
  updateActions();
  updateSourceShown();
  updateTitle();
  // Refreshed directly: the title, and so CursorStatus's signal, may stay the same when another
  // page of the same name is shown.
  if (auto* status = findChild<CursorStatus*>()) status->update();
  recovery_->pageShown();
  if (sitePanel_) sitePanel_->pageShown(path);
  RetitleEditorWindows(*this);
}

bool EditorWindow::newPage() {
  if (!maySwitchPage()) return false;
  showPage(PageDocument::NewPage(), {});
  // The cursor waits in the empty body.
  QTextCursor cursor = edit_->document()->find(QStringLiteral("<body>"));
  if (!cursor.isNull()) {
    cursor.movePosition(QTextCursor::NextBlock);
    edit_->setTextCursor(cursor);
  }
  return true;
}

bool EditorWindow::openFile(const QString& path) {
  if (!maySwitchPage()) return false;
  // The absolute path is what the recent list, the recovery journal and the title use.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  OpeningNotice notice(*this, absolute);
  notice.show();
  ReadBytes read = ReadFileBytes(absolute);
  // Hidden before any message, and shown again for showPage below.
  notice.hide();
  if (!read.bytes) {
    // A path leaves the recent list only when the file no longer exists; a file that exists but
    // cannot be read keeps its entry.
    const bool forgotten = !QFileInfo::exists(absolute) && ForgetRecentFile(settings_, kRecentFilesKey, absolute);
    if (forgotten) updateRecentMenu();
    ui_.showMessage(EditorName(), tr("Cannot open %1:\n%2").arg(QDir::toNativeSeparators(absolute), read.error) +
                                      (forgotten ? tr("\nIt was removed from the recent pages.") : QString()),
                    wizard::MessageIcon::Error);
    return false;
  }
  PageDocument::Opened opened = PageDocument::FromBytes(std::move(*read.bytes));
  if (!opened.page) {
    ui_.showMessage(EditorName(), tr("Cannot open %1:\n%2").arg(QDir::toNativeSeparators(absolute), opened.error),
                    wizard::MessageIcon::Error);
    return false;
  }
  // A page holding NUL bytes opens only on an explicit Open Anyway; Cancel is the default.
  if (LooksBinary(opened.page->bytes()) &&
      ui_.ask(EditorName(),
              tr("%1 does not look like a page: it holds NUL bytes, as programs and pictures do.\n\n"
                 "Open it anyway?")
                  .arg(QDir::toNativeSeparators(absolute)),
              wizard::MessageIcon::Warning, {wizard::Answer::Cancel, wizard::Answer::OpenAnyway},
              wizard::Answer::Cancel) != wizard::Answer::OpenAnyway)
    return false;
  // Asked before the page is shown, so cancelling leaves the current page in the window.
  const RecoveryJournal::Choice recovery = recovery_->offer(absolute);
  if (recovery == RecoveryJournal::Choice::Cancel) return false;
  notice.show();
  showPage(std::move(opened.page), absolute);
  addRecentFile(absolute);
  // After showPage, so the recovered text goes into the page just opened.
  if (recovery == RecoveryJournal::Choice::Recover) recovery_->recover();
  return true;
}

// False with no page, whatever the document's flag says.
bool EditorWindow::isModified() const { return document_ && edit_->document()->isModified(); }

QString EditorWindow::pageText() const { return RawText(*edit_->document()); }

std::string EditorWindow::pageBytes() const {
  // The document turns the current text into bytes, given which ranges changed since it was read
  // or saved; empty with no page.
  return document_ ? document_->BytesFor(pageText(), changes_.ranges()) : std::string();
}

bool EditorWindow::save() {
  if (!document_) return false;
  // A page with no file, or one whose file cannot be written, goes through Save As.
  if (filePath_.isEmpty() || readOnly_) return saveAs();
  return saveTo(filePath_);
}

bool EditorWindow::saveAs() {
  if (!document_) return false;
  wizard::FileRequest request;
  request.mode = wizard::FileRequest::Mode::Save;
  request.title = tr("Save Page As");
  // For a save the directory also suggests the file name.
  request.directory = filePath_.isEmpty() ? QDir::homePath() + QStringLiteral("/page.html") : filePath_;
  request.filter = tr("Web pages (*.html *.htm);;All files (*)");
  request.mustExist = false;
  const QStringList files = ui_.chooseFiles(request);
  if (files.isEmpty()) return false;
  return saveTo(QFileInfo(files.first()).absoluteFilePath());
}

bool EditorWindow::saveTo(const QString& path) {
  const KeepSelection keepSelection(*edit_);
  const std::string bytes = pageBytes();
  // Someone else may have written the file since it was read: ask before writing over that.
  if (path == filePath_) {
    // Asked once: a page deleted on disk is not also one changed on disk.
    if (!QFileInfo::exists(path)) {
      const wizard::Answer answer = ui_.ask(
          EditorName(), tr("%1 was deleted on disk. Save it again?").arg(QDir::toNativeSeparators(path)),
          wizard::MessageIcon::Warning, {wizard::Answer::Save, wizard::Answer::Cancel}, wizard::Answer::Cancel);
      if (answer != wizard::Answer::Save) return false;
    } else if (ChangedOnDisk(QFile::encodeName(path).toStdString(), document_->bytes())) {
      // Saving writes over someone else's work: the harmless answer is the default.
      const wizard::Answer answer = ui_.ask(
          EditorName(),
          tr("%1 was changed on disk since it was opened or saved here.\nDo you want to save over those changes?")
              .arg(QDir::toNativeSeparators(path)),
          wizard::MessageIcon::Warning, {wizard::Answer::Cancel, wizard::Answer::Save}, wizard::Answer::Cancel);
      if (answer != wizard::Answer::Save) return false;
    }
  }
  std::string error;
  // SaveFileAtomically reports its failure in error; the page and its state stay as they were.
  if (!SaveFileAtomically(QFile::encodeName(path).toStdString(), bytes, error)) {
    ui_.showMessage(EditorName(),
                    tr("Cannot save %1:\n%2").arg(QDir::toNativeSeparators(path), QString::fromStdString(error)),
                    wizard::MessageIcon::Error);
    return false;
  }
  // From now on the saved bytes are the page; what the page's encoding could not hold is shown
  // as the character references that were written.
  PageDocument::Opened saved = PageDocument::FromBytes(bytes, document_->encoding());
  const bool referencesWritten = saved.page && saved.page->text() != pageText();
  // The box then shows the references; the edit this makes goes into changes_ and the modified
  // flag, which is why both are reset after it.
  if (referencesWritten) ReplaceChangedText(*edit_, saved.page->text());
  document_ = std::move(saved.page);
  changes_.Clear();
  filePath_ = path;
  readOnly_ = false;  // just written
  edit_->document()->setModified(false);
  recovery_->pageShown();
  addRecentFile(path);
  RetitleEditorWindows(*this);
  if (auto* status = findChild<CursorStatus*>()) status->update();
  report(referencesWritten ? tr("Saved %1; characters its encoding cannot hold were written as character references.")
                                 .arg(QDir::toNativeSeparators(path))
                           : tr("Saved %1").arg(QDir::toNativeSeparators(path)));
  sitePanel_->pageSaved(path);
  return true;
}

// True when the current page may be replaced: unmodified, saved now, or its changes discarded.
bool EditorWindow::maySwitchPage() {
  if (!isModified()) return true;
  const QString name = filePath_.isEmpty() ? tr("New Page") : QFileInfo(filePath_).fileName();
  const wizard::Answer answer =
      ui_.ask(EditorName(), tr("The page \"%1\" has unsaved changes.\nDo you want to save them?").arg(name),
              wizard::MessageIcon::Warning, {wizard::Answer::Save, wizard::Answer::Discard, wizard::Answer::Cancel},
              wizard::Answer::Cancel);
  // A cancelled Save As or a failed save keeps the page, as save() then returns false.
  if (answer == wizard::Answer::Save) return save();
  // Cancel, the default, keeps the page.
  return answer == wizard::Answer::Discard;
}

bool EditorWindow::closePage() {
  if (!maySwitchPage()) return false;
  showPage(std::nullopt, {});
  return true;
}

// Refusing to switch page keeps the window open and the add-ins connected; only an accepted close
// shuts them down, saves the layout and emits closing.
void EditorWindow::closeEvent(QCloseEvent* event) {
  if (!maySwitchPage()) {
    event->ignore();
    return;
  }
  if (addIns_) addIns_->Shutdown();
  settings_.setValue(kWindowStateKey, saveState());
  emit closing();
  event->accept();
}

FindBar& EditorWindow::findBar() {
  // Made on first use: most starts never search, and the bar costs a few milliseconds to make.
  if (!findBar_) {
    // Parented to the window and docked at the bottom, hidden until a Find action shows it.
    findBar_ = new FindBar(*edit_, this);
    addToolBar(Qt::BottomToolBarArea, findBar_);
    findBar_->hide();
    // A search from the bar shows the text it moves through; the keyboard stays in the bar.
    connect(findBar_, &FindBar::searching, this, [this] {
      // Only when the source is hidden; showSource moves the focus to the box, so the focus is put
      // back where it was in the bar.
      if (!edit_->isHidden()) return;
      QWidget* focus = QApplication::focusWidget();
      showSource();
      if (focus) focus->setFocus();
    });
  }
  return *findBar_;
}

void EditorWindow::openPreviewAtFirstStart() {
  // Only sets the value when none is stored, so a preview the user closed stays closed.
  if (!settings_.contains(kPreviewOpenKey)) settings_.setValue(kPreviewOpenKey, true);
}

void EditorWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The pane open at the last close opens again, after this event: the window draws first.
  // Without a page it waits for one (the action is off until then).
  if (!shownBefore_ && settings_.value(kPreviewOpenKey, false).toBool()) {
    QTimer::singleShot(0, this, [this] {
      reopenPreview_ = true;
      updateActions();
    });
  }
  shownBefore_ = true;
}

void EditorWindow::changeEvent(QEvent* event) {
  // A light or dark palette chosen while the editor runs recolours the source.
  if (event->type() == QEvent::PaletteChange) highlighter_->setPalette(edit_->palette());
  // Other editors may have opened or closed a page of the same name meanwhile.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) refreshTitle();
  QMainWindow::changeEvent(event);
}

// The manager is made on the first call and kept; each call connects again and, on failures, adds
// one more status-bar label.
QStringList EditorWindow::connectAddIns(const QStringList& folders, const std::filesystem::path& wizardSettings) {
  if (!addIns_) {
    // Add-ins get the commit callback so they can put the host's pending changes into the page
    // after an insertion.
    AddInContext context{EditorName(), this, &ui_, wizardSettings, [this] { host_.CommitPending(); }};
    // An unsaved page has no folder: the add-in gets an empty string.
    context.pageFolder = [this] { return filePath_.isEmpty() ? QString() : QFileInfo(filePath_).absolutePath(); };
    FillProductCommands(context, previewPane_->products(), host_);
    addIns_ = std::make_unique<AddInManager>(host_, std::move(context), settings_, folders);
  }
  const QStringList failures = addIns_->ConnectAtStartup();
  if (!failures.isEmpty()) {
    // Beside the passing messages, so that opening a page does not take it away.
    auto* label = new QLabel(tr("Add-ins not loaded: %1").arg(failures.join(QStringLiteral("; "))), statusBar());
    label->setObjectName(QStringLiteral("addInFailures"));
    label->setToolTip(failures.join(QLatin1Char('\n')));
    statusBar()->addPermanentWidget(label);
  }
  return failures;
}

void EditorWindow::preview() {
  if (!document_) return;
  const PreviewFolder::Written copy =
      previews_.Write(pageBytes(), filePath_.isEmpty() ? QString() : QFileInfo(filePath_).absolutePath());
  // An empty file name means the copy could not be written.
  if (copy.file.isEmpty()) {
    ui_.showMessage(EditorName(), tr("Cannot write a preview copy:\n%1").arg(copy.error), wizard::MessageIcon::Error);
    return;
  }
  report(tr("Opening the preview in the browser..."));
  // The callback reports whether a browser showed the page; started false means none could be
  // launched at all.
  const bool started = ui_.openUrlChecked(QUrl::fromLocalFile(copy.file), this, [this](bool shown) {
    if (shown)
      report(tr("Preview opened in the browser."));
    else
      previewNotShown();
  });
  if (!started) previewNotShown();
}

void EditorWindow::previewNotShown() {
  report(tr("No web browser could show the preview."));
  // The status text comes every time, the message box once per window.
  if (previewFailureShown_) return;
  previewFailureShown_ = true;
  ui_.showMessage(EditorName(),
                  tr("No web browser could be started to show the preview.\nInstall or choose a default web "
                     "browser, then press F12 again."),
                  wizard::MessageIcon::Warning);
}

// Checking the action runs its toggled handler only when it was unchecked.
void EditorWindow::showSource() { sourceAction_->setChecked(true); }

void EditorWindow::updateSourceShown() {
  // Without a page the text box's hint says what to do.
  const bool shown = sourceAction_->isChecked() || !previewPane_->isOpen() || !document_;
  // No change in visibility, so the focus is not moved.
  if (shown == !edit_->isHidden()) return;
  edit_->setVisible(shown);
  if (shown) edit_->setFocus();
  else previewPane_->preview()->setFocus();
  // Undo and Redo stay on their keys while the text they undo is hidden.
  for (const char* name : {"actionUndo", "actionRedo"})
    if (auto* action = findChild<QAction*>(QLatin1String(name)))
      action->setShortcutContext(shown ? Qt::WidgetShortcut : Qt::WindowShortcut);
}

void EditorWindow::setCommandRunning(bool running) { previewPane_->setWizardOpen(running); }

void EditorWindow::setViewMode(int mode) {
  // Other modes are ignored; without a page the mode is forced to source view.
  if (mode != SourceView && mode != PreviewView) return;
  viewMode_ = document_ ? mode : SourceView;
  // The preview shows the page as it stands; the source can be edited again in source view.
  edit_->setReadOnly(viewMode_ == PreviewView);
  // Preview view opens the page in the browser through preview().
  if (viewMode_ == PreviewView) preview();
}

QStringList EditorWindow::recentFiles() const { return settings_.value(kRecentFilesKey).toStringList(); }

void EditorWindow::addRecentFile(const QString& path) {
  QStringList files = recentFiles();
  // removeAll then prepend moves a path already listed to the front instead of listing it twice.
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kMaxRecentFiles) files.removeLast();
  settings_.setValue(kRecentFilesKey, files);
  updateRecentMenu();
}

void EditorWindow::updateRecentMenu() { recentMenu_->setEnabled(!recentFiles().isEmpty()); }

void EditorWindow::fillRecentMenu() {
  // Rebuilt from settings on every opening, so paths added since the last opening show too.
  recentMenu_->clear();
  const QStringList files = recentFiles();
  for (int i = 0; i < files.size(); ++i) {
    const QString path = files[i];
    QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)),
                                             this, [this, path] { openFile(path); });
    action->setObjectName(QStringLiteral("actionRecent%1").arg(i + 1));
  }
}

void EditorWindow::refreshTitle() {
  // DistinguishingFolder picks the folder that tells this page apart from other editors' pages of
  // the same file name; an unsaved or absent page gets none.
  titleFolder_ = document_ && !filePath_.isEmpty()
                     ? DistinguishingFolder(filePath_, PagesOfOtherEditors(*this, QFileInfo(filePath_).fileName()))
                     : QString();
  updateTitle();
}

void EditorWindow::updateTitle() {
  const QString page = !document_ ? QString() : filePath_.isEmpty() ? tr("New Page") : QFileInfo(filePath_).fileName();
  const QString folder = titleFolder_.isEmpty() ? QString() : titleFolder_ + QStringLiteral(" - ");
  // Qt shows "[*]" as "*" only while windowModified is set: "index.html[*] - site - Vendix Page
  // Editor" reads "index.html* - site - Vendix Page Editor" when modified; with no page the title
  // is the editor's name alone.
  setWindowTitle(page.isEmpty() ? EditorName() : page + QStringLiteral("[*] - ") + folder + EditorName());
  setWindowModified(isModified());
}

void EditorWindow::updateActions() {
  // Without a page there is no preview to leave in the source's place.
  for (QAction* action : {saveAction_, saveAsAction_, closeAction_, previewAction_, sourceAction_, browserAction_})
    action->setEnabled(document_.has_value());
  // A preview waiting to reopen opens as soon as there is a page to preview.
  if (reopenPreview_ && previewAction_->isEnabled()) {
    reopenPreview_ = false;
    previewAction_->setChecked(true);
  }
}

// Shown without a timeout, so it stays until the next message replaces it.
void EditorWindow::report(const QString& text) { statusBar()->showMessage(text); }

}  // namespace vendix::editor
