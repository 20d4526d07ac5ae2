#pragma once
// Unsaved edits kept through a crash: after a pause in typing, and at the latest 30 s after an
// edit, the bytes a save would write go to a recovery file in the user's state folder, never
// beside the page. Each editor keeps its own file for the page it shows, beside a lock file it
// holds while the page is open (naming the page), so editors on one page never share, offer or
// delete each other's.
// Opening the page again offers the files no running editor holds; a clean save or close removes
// the editor's own. A page never saved is kept as an untitled file locked the same way; the next
// start offers those no running editor holds.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/recovery_clock.h"
#include "editor/recovery_lock.h"

namespace vendix::editor {

class EditorWindow;

/// $XDG_STATE_HOME (default ~/.local/state) / Vendix / vendix-editor / recovery.
std::filesystem::path RecoveryFolder();
/// The recovery files kept of the page at `absolutePath` by any editor, named by a hash of that path.
std::vector<std::filesystem::path> RecoveryFilesFor(const QString& absolutePath);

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
  /// The locks and the clock the journal uses from now on, instead of the system's; the caller
  /// keeps them alive as long as the journal.
  void useServices(RecoveryLocks& locks, const RecoveryClock& clock);
  /// The pause in typing after which the edits are kept, and the longest they wait.
  void setDelays(int idleMs, int latestMs);

  /// Before `absolutePath` opens: when another editor has it open, says so and asks whether to
  /// open it anyway; then, newest first, for each recovery file that no running editor holds,
  /// asks whether to recover it (Yes), delete it (Discard) or not open the page (Cancel).
  Choice offer(const QString& absolutePath);
  /// The window shows another page, or the page under another name: the lock on the page shown
  /// before goes, one on this page is taken.
  void pageShown();
  /// Puts the offered edits into the page just opened, as one undo step; their file becomes this
  /// editor's.
  void recover();
  /// At the start: offers, one by one, the pages never saved that editors no longer running
  /// kept. Recover (Yes) opens one as a new page with unsaved changes and ends the offers;
  /// Discard deletes it; No keeps it for the next start. `waiting` names the page the command
  /// line asked for, which is not opened after a recovery. True when a page was recovered.
  bool offerUntitled(const QString& waiting = {});
  /// The pages named `fileName` that other running editors have open, as their locks name them.
  QStringList pagesOpenElsewhere(const QString& fileName);
  /// Writes the recovery file of the page now (when it has unsaved changes and a file).
  bool writeNow();
  /// Removes the recovery file written for the page.
  void remove();

 private:
  void edited();
  /// Removes the recovery file and lets go of the lock, removing its file.
  void release();
  /// This editor's recovery file of the page shown, its lock taken; empty on failure.
  std::filesystem::path ownFile(std::string& error);

  EditorWindow& window_;
  QTimer idle_;
  QTimer latest_;
  std::filesystem::path written_;
  std::optional<std::string> offered_;
  SystemRecoveryLocks systemLocks_;
  SystemRecoveryClock systemClock_;
  RecoveryLocks* locks_;        // the system's unless useServices() was called
  const RecoveryClock* clock_;
  std::unique_ptr<RecoveryLock> offeredLock_;  // of the file offered, held until it is recovered
  std::unique_ptr<RecoveryLock> lock_;  // held while this editor shows the page (a page never saved: while it is kept)
  QString lockedPage_;                // the page lock_ is for; empty for a page never saved
  bool failureReported_ = false;
};

/// The journal of `window` offers what editors no longer running kept of pages never saved.
bool OfferUntitledRecovery(EditorWindow& window, const QString& waiting = {});

}  // namespace vendix::editor
