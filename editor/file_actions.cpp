/*
 * Helpers that add file handling to EditorWindow through its public members: a Reload action,
 * opening of local files dropped on the window or its text, a write test that really opens the
 * file, removal of a path from a recent-files list in settings, a status-bar notice with a wait
 * cursor while a large page opens, and Ctrl+Up/Down scrolling. Each event filter is a child of the
 * window or the text edit it watches, so it is deleted with that object.
 */
#include "editor/file_actions.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QFile>
#include <QTextBlock>

#include <fcntl.h>
#include <unistd.h>

#include "editor/editor_window.h"
#include "wizard/user_interaction.h"

namespace vendix::editor {

namespace {

// The first local file among the dropped URLs; empty when there is none, so drags of text or
// remote URLs fall through to the widget.
QString DroppedFile(const QMimeData* mime) {
  if (!mime || !mime->hasUrls()) return {};
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

// Takes drags that carry a local file and opens the dropped file in the window; other drags go on
// to the watched object unchanged.
class FileDropFilter final : public QObject {
 public:
  FileDropFilter(EditorWindow& window) : QObject(&window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so this cast holds for both event types.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (DroppedFile(drag->mimeData()).isEmpty()) break;
        drag->acceptProposedAction();
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString file = DroppedFile(drop->mimeData());
        if (file.isEmpty()) break;
        drop->acceptProposedAction();
        // After the drop returns: the question about unsaved changes is modal.
        QMetaObject::invokeMethod(&window_, [this, file] { window_.openFile(file); }, Qt::QueuedConnection);
        return true;
      }
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  EditorWindow& window_;
};

// Ctrl+Up and Ctrl+Down move the vertical scroll bar by one step; every other key passes through.
class ScrollKeysFilter final : public QObject {
 public:
  explicit ScrollKeysFilter(QPlainTextEdit& edit) : QObject(&edit), edit_(edit) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() != Qt::ControlModifier || (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down))
      return QObject::eventFilter(watched, event);
    QScrollBar* bar = edit_.verticalScrollBar();
    bar->setValue(bar->value() + (key->key() == Qt::Key_Up ? -1 : 1));
    // The cursor stays where it was unless the line left the view; then it goes to the nearest
    // line in view.
    const QRect at = edit_.cursorRect();
    const int height = edit_.viewport()->height();
    if (at.top() < 0 || at.bottom() > height) {
      // Half a line inside the edge that was crossed: with 16-pixel lines in a 400-pixel viewport,
      // y is 9 at the top or 391 at the bottom.
      const int y = at.top() < 0 ? at.height() / 2 + 1 : height - at.height() / 2 - 1;
      QTextCursor cursor = edit_.cursorForPosition(QPoint(at.left(), y));
      edit_.setTextCursor(cursor);
    }
    // The key is consumed, so the text edit never handles it itself.
    return true;
  }

 private:
  QPlainTextEdit& edit_;
};

}  // namespace

// The action belongs to the menu and is enabled only while a page with a file path is open.
void AddReloadAction(EditorWindow& window, QMenu& menu, QAction* before) {
  auto* reload = new QAction(QObject::tr("Re&load"), &menu);
  reload->setObjectName(QStringLiteral("actionReload"));
  reload->setShortcut(QKeySequence(Qt::Key_F5));
  menu.insertAction(before, reload);
  QObject::connect(reload, &QAction::triggered, &window, [&window] { ReloadPage(window); });
  const auto update = [&window, reload] { reload->setEnabled(window.hasPage() && !window.filePath().isEmpty()); };
  // A page opened, closed or saved under a name changes the title.
  QObject::connect(&window, &QWidget::windowTitleChanged, reload, update);
  // Sets the first state, since no title change may come before the first page.
  update();
}

// False when no file is open, the user keeps the changes, or opening fails. The cursor line and
// scroll value are read before reopening and restored after; the line is clamped to the last
// block, so block 120 of a file now 50 lines long becomes block 49.
bool ReloadPage(EditorWindow& window) {
  if (!window.hasPage() || window.filePath().isEmpty()) return false;
  const QString path = window.filePath();
  if (window.isModified()) {
    const wizard::Answer answer = window.ui().ask(
        EditorName(),
        QObject::tr("Reload %1 from disk?\nThe unsaved changes to it will be lost.").arg(QDir::toNativeSeparators(path)),
        wizard::MessageIcon::Warning, {wizard::Answer::Cancel, wizard::Answer::Discard}, wizard::Answer::Cancel);
    if (answer != wizard::Answer::Discard) return false;
    // Thrown away now, so that opening asks nothing more.
    window.textEdit()->document()->setModified(false);
  }
  const int line = window.textEdit()->textCursor().blockNumber();
  const int scroll = window.textEdit()->verticalScrollBar()->value();
  if (!window.openFile(path)) return false;
  QPlainTextEdit& edit = *window.textEdit();
  QTextCursor cursor(edit.document()->findBlockByNumber(std::min(line, edit.blockCount() - 1)));
  edit.setTextCursor(cursor);
  edit.verticalScrollBar()->setValue(scroll);
  window.report(QObject::tr("Reloaded %1").arg(QDir::toNativeSeparators(path)));
  return true;
}

void AcceptFileDrops(EditorWindow& window) {
  auto* filter = new FileDropFilter(window);
  window.setAcceptDrops(true);
  window.installEventFilter(filter);
  // The text box takes drops itself: files are the window's, text stays its own.
  window.textEdit()->viewport()->installEventFilter(filter);
}

// True only when both access() with W_OK and a real write-only open succeed; without O_CREAT or
// O_TRUNC the open leaves the file's contents as they are.
bool PageIsWritable(const QString& path) {
  const QByteArray file = QFile::encodeName(path);
  if (::access(file.constData(), W_OK) != 0) return false;
  // The permission bits do not tell of an immutable file, nor stop the superuser.
  const int fd = ::open(file.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Removes every copy of `path` from the list under `key`; settings are written, and true returned,
// only when something was removed.
bool ForgetRecentFile(QSettings& settings, const QString& key, const QString& path) {
  QStringList files = settings.value(key).toStringList();
  if (files.removeAll(path) == 0) return false;
  settings.setValue(key, files);
  return true;
}

// Only files of at least kLargePage bytes get a text; for smaller ones text_ stays empty and
// show() does nothing. The size is shown in SI units with no decimals.
OpeningNotice::OpeningNotice(EditorWindow& window, const QString& path) : window_(window) {
  const QFileInfo file(path);
  if (file.size() >= kLargePage)
    text_ = QObject::tr("Opening %1 (%2)\u2026")
                .arg(file.fileName(), QLocale().formattedDataSize(file.size(), 0, QLocale::DataSizeSIFormat));
}

void OpeningNotice::show() {
  // shown_ keeps the override cursor pushed once, so hide() pops it exactly once.
  if (text_.isEmpty() || shown_) return;
  shown_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  window_.report(text_);
  // Drawn now: the event loop does not run again until the page is shown.
  window_.statusBar()->repaint();
}

void OpeningNotice::hide() {
  if (!shown_) return;
  shown_ = false;
  QApplication::restoreOverrideCursor();
  // Cleared only while the notice is still the message, so a later report stays.
  if (window_.statusBar()->currentMessage() == text_) window_.statusBar()->clearMessage();
}

// The filter is a child of `edit` and goes with it.
void ScrollByLineWithCtrlArrows(QPlainTextEdit& edit) { edit.installEventFilter(new ScrollKeysFilter(edit)); }

}  // namespace vendix::editor
