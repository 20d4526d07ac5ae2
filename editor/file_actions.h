#pragma once
// File commands around the editor window: reloading the page from disk, opening a file dropped on
// the window, forgetting a recent page that is gone, the notice while a large page opens; and the
// cursor kept over a save.
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

class QMenu;
class QSettings;
class QWidget;

namespace vendix::editor {

class EditorWindow;

/// File > Reload (F5), placed before `before` in `menu`; enabled while the page has a file.
void AddReloadAction(EditorWindow& window, QMenu& menu, QAction* before);
/// Reads the page again from its file, asking first when that throws unsaved changes away; the
/// cursor stays on its line.
bool ReloadPage(EditorWindow& window);
/// A local file dropped on `window` or on the text opens in it; dropped text still goes into the
/// text.
void AcceptFileDrops(EditorWindow& window);
/// Whether the user may write the file at `path`: permitted, and not refused when opened for
/// writing (an immutable file, a read-only mount).
bool PageIsWritable(const QString& path);
/// Removes `path` from the list of recent files kept under `key`; true when it was there.
bool ForgetRecentFile(QSettings& settings, const QString& key, const QString& path);
/// Ctrl+Up and Ctrl+Down scroll the text by a line; the cursor moves only to stay in view.
void ScrollByLineWithCtrlArrows(QPlainTextEdit& edit);

/// While a large page is read and laid out, which blocks the window for seconds: a busy cursor
/// and "Opening shop.html (50 MB)…" in the status bar. Shown at once, as no timer runs meanwhile.
class OpeningNotice {
 public:
  /// Pages from this size on take long enough to open that the window says so.
  static constexpr qint64 kLargePage = 5'000'000;

  OpeningNotice(EditorWindow& window, const QString& path);
  ~OpeningNotice() { hide(); }
  OpeningNotice(const OpeningNotice&) = delete;
  OpeningNotice& operator=(const OpeningNotice&) = delete;

  /// Shows the notice when the page is large, drawn before the work that follows.
  void show();
  /// Takes it away again, as before a question to the user.
  void hide();

 private:
  EditorWindow& window_;
  QString text_;  // empty for a page that opens quickly
  bool shown_ = false;
};

/// Puts the cursor and selection back as they were, moved along with any edit made meanwhile,
/// when it goes out of scope.
class KeepSelection {
 public:
  explicit KeepSelection(QPlainTextEdit& edit) : edit_(edit), cursor_(edit.textCursor()) {}
  ~KeepSelection() { edit_.setTextCursor(cursor_); }
  KeepSelection(const KeepSelection&) = delete;
  KeepSelection& operator=(const KeepSelection&) = delete;

 private:
  QPlainTextEdit& edit_;
  QTextCursor cursor_;  // a document's cursor follows the edits made through others
};

}  // namespace vendix::editor
