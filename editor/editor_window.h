#pragma once
// The page editor's main window: one HTML page at a time, shown as source with a cursor.
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "editor/changed_ranges.h"
#include "editor/editor_host.h"
#include "editor/page_document.h"
#include "editor/preview_folder.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QSettings;

namespace vendix::wizard {
class UserInteraction;
}

namespace vendix::editor {

class AddInManager;
class FindBar;
class HtmlHighlighter;
class PreviewPane;
class RecoveryJournal;
class SitePanel;

/// The editor's name, as its window and the add-ins' messages show it.
QString EditorName();
/// The application's name, settings organisation, desktop entry and icon.
void NameApplication();

class EditorWindow final : public QMainWindow {
  Q_OBJECT
 public:
  /// View modes of the host interface.
  enum ViewModeValue { SourceView = 1, PreviewView = 2 };

  /// `settings` holds the editor's own settings (recent files, add-ins); `ui` asks every question.
  EditorWindow(wizard::UserInteraction& ui, QSettings& settings, QWidget* parent = nullptr);
  ~EditorWindow() override;

  /// The program's first start shows the page rendered beside its source; later starts open the
  /// preview as it was left. Call before the window is first shown.
  void openPreviewAtFirstStart();
  /// The Find and Replace bar under the text (hidden until Edit > Find opens it).
  FindBar& findBar();
  /// Opens `path` in place of the page open now (asking about unsaved changes first).
  bool openFile(const QString& path);
  /// A new empty page in place of the page open now.
  bool newPage();
  /// Saves to the page's file, or asks for one; false when not saved.
  bool save();
  bool saveAs();
  /// Closes the page, asking about unsaved changes; false when the user cancelled.
  bool closePage();
  /// Writes the page as it would be saved to a copy in the previews folder and opens that in the
  /// browser; the status bar says whether the browser showed it.
  void preview();
  /// Where the preview copies go (the user's cache unless changed).
  void setPreviewFolder(const QString& path) { previews_ = PreviewFolder(path); }
  /// The rendered page beside the source (View > Preview).
  PreviewPane& previewPane() { return *previewPane_; }
  /// Shows the source again if View > Source hid it, the keyboard in the text.
  void showSource();
  /// An add-in's command runs (the wizard, in its own modal loop) or has ended.
  void setCommandRunning(bool running);

  bool hasPage() const { return document_.has_value(); }
  /// The page's file cannot be written (no permission, immutable): Save goes to Save As.
  bool isReadOnly() const { return readOnly_; }
  /// Whether a page's file can be written; tests stand in for the file system's answer.
  void setWritableCheck(std::function<bool(const QString& path)> check) { writable_ = std::move(check); }
  QString filePath() const { return filePath_; }
  bool isModified() const;
  /// The page's text as shown, line ends as "\n".
  QString pageText() const;
  /// The bytes a save would write now.
  std::string pageBytes() const;
  const PageDocument* document() const { return document_ ? &*document_ : nullptr; }

  int viewMode() const { return viewMode_; }
  void setViewMode(int mode);

  QPlainTextEdit* textEdit() const { return edit_; }
  EditorHost& host() { return host_; }
  wizard::UserInteraction& ui() { return ui_; }
  QSettings& settings() { return settings_; }
  QStringList recentFiles() const;
  /// Connects the registered add-ins found in `folders` or built in; one status-bar line names
  /// those that could not be loaded. Returns those lines.
  QStringList connectAddIns(const QStringList& folders, const std::filesystem::path& wizardSettings);
  AddInManager* addIns() const { return addIns_.get(); }
  /// Shows `text` in the status bar until the next message.
  void report(const QString& text);
  /// Titles the window anew, with the page's folder while another editor has a page of the same
  /// file name from another folder open.
  void refreshTitle();

 signals:
  /// The window is closing for good (the user did not cancel).
  void closing();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildMenus();
  void showPage(std::optional<PageDocument> page, const QString& path);
  bool saveTo(const QString& path);
  /// Asks to save, discard or cancel when the page has unsaved changes; false on cancel.
  bool maySwitchPage();
  void addRecentFile(const QString& path);
  void updateRecentMenu();
  void fillRecentMenu();
  void updateTitle();
  void updateActions();
  void previewNotShown();
  /// The source is hidden only while the user chose so and the preview is open.
  void updateSourceShown();

  wizard::UserInteraction& ui_;
  QSettings& settings_;
  bool shownBefore_ = false;
  bool reopenPreview_ = false;  // the pane was open at the last close and opens with the next page
  QPlainTextEdit* edit_ = nullptr;
  HtmlHighlighter* highlighter_ = nullptr;
  EditorHost host_;
  std::optional<PageDocument> document_;
  ChangedRanges changes_;  // of the shown text against document_->text()
  QString filePath_;
  QString titleFolder_;  // in the title beside the page's name; empty while no other page shares it
  bool readOnly_ = false;
  std::function<bool(const QString&)> writable_;
  int viewMode_ = SourceView;
  PreviewFolder previews_{PreviewFolder::DefaultPath()};
  bool previewFailureShown_ = false;  // one box per window; the status bar tells every time
  std::unique_ptr<AddInManager> addIns_;  // after host_: it goes first
  std::unique_ptr<PreviewPane> previewPane_;

  QMenu* recentMenu_ = nullptr;
  QAction* saveAction_ = nullptr;
  QAction* saveAsAction_ = nullptr;
  QAction* closeAction_ = nullptr;
  QAction* previewAction_ = nullptr;
  QAction* sourceAction_ = nullptr;  // checked: the source is shown
  QAction* browserAction_ = nullptr;
  FindBar* findBar_ = nullptr;              // children of the window
  RecoveryJournal* recovery_ = nullptr;
  SitePanel* sitePanel_ = nullptr;  // View > Site
};

}  // namespace vendix::editor
