#pragma once
// Unsaved edits kept through a crash: after a pause in typing, and at the latest 30 s after an
// edit, the bytes a save would write go to a recovery file in the user's state folder, never
// beside the page. Opening the page again offers them; a clean save or close removes the file.
// A page never saved is kept as an untitled file whose lock file its editor holds while it runs;
// the next start offers those no running editor holds.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vendix::editor {

class EditorWindow;

/// $XDG_STATE_HOME (default ~/.local/state) / Vendix / vendix-editor / recovery.
std::filesystem::path RecoveryFolder();
/// The recovery file of the page at `absolutePath`, named by a hash of that path.
std::filesystem::path RecoveryFileFor(const QString& absolutePath);

/// A lock on a file that the system lets go of when its process ends, however it ends.
class RecoveryLock {
 public:
  /// Takes the lock on `file`, making the file when missing; nullopt when someone holds it.
  static std::optional<RecoveryLock> Take(const std::filesystem::path& file);
  RecoveryLock(RecoveryLock&& other) noexcept;
  RecoveryLock& operator=(RecoveryLock&& other) noexcept;
  ~RecoveryLock();
  const std::filesystem::path& file() const { return file_; }
  /// Deletes the lock file (the lock lets go with the object).
  void removeFile();

 private:
  RecoveryLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
  std::filesystem::path file_;
  int fd_ = -1;
};

struct RecoveryRecord {
  QString page;       ///< the page's absolute path; empty for a page never saved
  QDateTime written;  ///< when the edits were kept (UTC)
  std::string bytes;  ///< the page as a save would have written it
};

std::string FormatRecovery(const RecoveryRecord& record);
/// nullopt for a file that is not a whole recovery record.
std::optional<RecoveryRecord> ParseRecovery(std::string_view file);

class RecoveryJournal final : public QObject {
  Q_OBJECT
 public:
  enum class Choice { None, Recover, Cancel };

  explicit RecoveryJournal(EditorWindow& window);
  /// The pause in typing after which the edits are kept, and the longest they wait.
  void setDelays(int idleMs, int latestMs);

  /// Before `absolutePath` opens: when it has a recovery file, asks whether to recover it (Yes),
  /// delete it (Discard) or not open the page (Cancel).
  Choice offer(const QString& absolutePath);
  /// Puts the offered edits into the page just opened, as one undo step.
  void recover();
  /// At the start: offers, one by one, the pages never saved that editors no longer running
  /// kept. Recover (Yes) opens one as a new page with unsaved changes and ends the offers;
  /// Discard deletes it; No keeps it for the next start. `waiting` names the page the command
  /// line asked for, which is not opened after a recovery. True when a page was recovered.
  bool offerUntitled(const QString& waiting = {});
  /// Writes the recovery file of the page now (when it has unsaved changes and a file).
  bool writeNow();
  /// Removes the recovery file written for the page.
  void remove();

 private:
  void edited();
  /// The recovery file of the page never saved that is open, its lock taken; empty on failure.
  std::filesystem::path untitledFile(std::string& error);

  EditorWindow& window_;
  QTimer idle_;
  QTimer latest_;
  std::filesystem::path written_;
  std::optional<std::string> offered_;
  std::optional<RecoveryLock> untitled_;  // held while the page never saved is kept
  bool failureReported_ = false;
};

/// The journal of `window` offers what editors no longer running kept of pages never saved.
bool OfferUntitledRecovery(EditorWindow& window, const QString& waiting = {});

}  // namespace vendix::editor
