#pragma once
// Unsaved edits kept through a crash: after a pause in typing, and at the latest 30 s after an
// edit, the bytes a save would write go to a recovery file in the user's state folder, never
// beside the page. Opening the page again offers them; a clean save or close removes the file.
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

struct RecoveryRecord {
  QString page;       ///< the page's absolute path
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
  /// Writes the recovery file of the page now (when it has unsaved changes and a file).
  bool writeNow();
  /// Removes the recovery file written for the page.
  void remove();

 private:
  void edited();

  EditorWindow& window_;
  QTimer idle_;
  QTimer latest_;
  std::filesystem::path written_;
  std::optional<std::string> offered_;
  bool failureReported_ = false;
};

}  // namespace vendix::editor
