#pragma once
// Everything a window shows the user or asks of them passes through UserInteraction, so that
// offscreen tests can record what the user would see and answer from a script.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

namespace vendix::wizard {

enum class MessageIcon { None, Information, Warning, Error, Question };

/// The buttons a question can offer; also the answer given.
enum class Answer { Ok, Cancel, Yes, No, Save, Discard, OpenAnyway };

/// What a file dialog asks for (the file dialog wrapper fills it).
struct FileRequest {
  enum class Mode { Open, Save, Folder };  // Folder: one existing folder
  Mode mode = Mode::Open;
  QString title;
  QString directory;      ///< the folder, or a file in it, the dialog starts in
  QString filter;         ///< "Text (*.txt);;All Files (*)"
  int filterIndex = 0;    ///< the filter shown first, 0-based
  bool readOnly = false;  ///< the dialog offers no way to change files
  bool mustExist = true;
  bool multiple = false;  ///< several files may be chosen (open only)
};

class UserInteraction {
 public:
  virtual ~UserInteraction() = default;

  /// A modal message box with an OK button.
  virtual void showMessage(const QString& title, const QString& text, MessageIcon icon) = 0;
  /// A modal question offering `buttons`, the first of them the default one; the answer is the
  /// button pressed, or `escape` when the box is closed.
  virtual Answer ask(const QString& title, const QString& text, MessageIcon icon, const QList<Answer>& buttons,
                     Answer escape) = 0;
  /// The modal text prompt; nullopt on Cancel.
  virtual std::optional<QString> prompt(const QString& title, const QString& label, const QString& initial) = 0;
  /// Shows `dialog` modally and returns its result (QDialog::Accepted or QDialog::Rejected).
  virtual int execDialog(QDialog& dialog) = 0;
  /// The files chosen in a file dialog; empty when cancelled.
  virtual QStringList chooseFiles(const FileRequest& request) = 0;
  /// Opens an address, or a local file in the desktop's application for it.
  virtual bool openUrl(const QUrl& url) = 0;
  /// As openUrl, for callers that tell the user whether it worked: false when no opener could
  /// start; otherwise `shown` runs once, later, while `context` lives, with whether the opener
  /// reported success (a desktop without a browser starts the opener, which then fails).
  virtual bool openUrlChecked(const QUrl& url, QObject* context, std::function<void(bool shown)> shown) = 0;
  /// Starts `program` with `arguments` on its own, no shell between; false when it cannot start.
  virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

/// While it lives, windows shown are titled exactly as given: the platform appends the
/// application's display name (" — Vendix Page Editor" in the editor) to every window title
/// unless that name is empty. The name is given back when it ends.
class ExactWindowTitles {
 public:
  ExactWindowTitles();
  ~ExactWindowTitles();
  ExactWindowTitles(const ExactWindowTitles&) = delete;
  ExactWindowTitles& operator=(const ExactWindowTitles&) = delete;

 private:
  QString displayName_;
  bool active_ = false;
};

/// The window a box, prompt or file dialog is modal over: the active modal window, else
/// `setOwner`, else the active window.
QWidget* BoxOwner(QWidget* setOwner);

/// The real dialogs: MessageDialog, QInputDialog, QFileDialog, QDesktopServices, QProcess.
class QtUserInteraction final : public UserInteraction {
 public:
  /// `parent` is the window the boxes are modal over; it may change as windows come and go.
  explicit QtUserInteraction(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  void showMessage(const QString& title, const QString& text, MessageIcon icon) override;
  Answer ask(const QString& title, const QString& text, MessageIcon icon, const QList<Answer>& buttons,
             Answer escape) override;
  std::optional<QString> prompt(const QString& title, const QString& label, const QString& initial) override;
  int execDialog(QDialog& dialog) override;
  QStringList chooseFiles(const FileRequest& request) override;
  bool openUrl(const QUrl& url) override;
  bool openUrlChecked(const QUrl& url, QObject* context, std::function<void(bool shown)> shown) override;
  bool startDetached(const QString& program, const QStringList& arguments) override;

 private:
  QWidget* parent_;
};

}  // namespace vendix::wizard
