/*
 * Keeps a modified page's save bytes in a per-user recovery file and offers them back when the
 * page opens again. A record is a magic line, then page, written and size lines, a blank line and
 * the raw bytes; ParseRecovery accepts only that whole shape. RecoveryJournal follows the window's
 * document: edits drive two timers that call writeNow, and a return to unmodified or the window
 * closing calls remove. offer runs before the page opens and recover after it, handing the bytes
 * over through offered_.
 */
#include "apps/vendix-editor/recovery_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPlainTextEdit>
#include <charconv>

#include "apps/vendix-editor/editor_window.h"
#include "apps/vendix-editor/text_edit_ops.h"
#include "files/atomic_file.h"
#include "wizard/user_interaction.h"

namespace vendix::editor {

namespace {

// The first line of every record; a file without it is not read as one.
constexpr std::string_view kMagic = "vendix-editor recovery 1\n";
constexpr int kIdleMs = 1500;
constexpr int kLatestMs = 30000;

std::optional<std::string> ReadAll(const std::filesystem::path& file) {
  QFile in(QString::fromStdString(file.string()));
  if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
  return in.readAll().toStdString();
}

// Takes the line "<key> <value>\n" off the front of `rest`.
std::optional<std::string_view> TakeField(std::string_view& rest, std::string_view key) {
  const std::size_t end = rest.find('\n');
  // Fails, leaving rest as it was, unless a whole line starts with the key and a space: "page
  // /a/b.html\n" gives "/a/b.html".
  if (end == std::string_view::npos || !rest.starts_with(key) || rest.size() <= key.size() || rest[key.size()] != ' ')
    return std::nullopt;
  const std::string_view value = rest.substr(key.size() + 1, end - key.size() - 1);
  rest.remove_prefix(end + 1);
  return value;
}

QString LocalTime(const QDateTime& time) { return QLocale().toString(time.toLocalTime(), QLocale::ShortFormat); }

}  // namespace

std::filesystem::path RecoveryFolder() {
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  // XDG_STATE_HOME counts only when it is an absolute path; otherwise the usual default applies.
  if (state.isEmpty() || QDir::isRelativePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
  return std::filesystem::path(QFile::encodeName(state).toStdString()) / "Vendix" / "vendix-editor" / "recovery";
}

std::filesystem::path RecoveryFileFor(const QString& absolutePath) {
  // The path in its file-system encoding is hashed with SHA-256 and the first 32 hex digits name
  // the file, so a path always maps to the same file; offer checks the page line against a
  // collision.
  const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(absolutePath), QCryptographicHash::Sha256).toHex();
  return RecoveryFolder() / (hash.left(32).toStdString() + ".recovery");
}

std::string FormatRecovery(const RecoveryRecord& record) {
  std::string out(kMagic);
  out += "page " + record.page.toStdString() + "\n";
  out += "written " + record.written.toUTC().toString(Qt::ISODateWithMs).toStdString() + "\n";
  // The body follows a blank line and size counts its bytes: a 5-byte page ends the record with
  // "size 5\n\n" and those 5 bytes.
  out += "size " + std::to_string(record.bytes.size()) + "\n\n";
  return out + record.bytes;
}

std::optional<RecoveryRecord> ParseRecovery(std::string_view file) {
  if (!file.starts_with(kMagic)) return std::nullopt;
  std::string_view rest = file.substr(kMagic.size());
  const auto page = TakeField(rest, "page");
  // Each field is read only when the one before was, so they must come in this order.
  const auto written = page ? TakeField(rest, "written") : std::nullopt;
  const auto size = written ? TakeField(rest, "size") : std::nullopt;
  std::size_t length = 0;
  // The body must be exactly `length` bytes after the blank line, so a record cut short while
  // writing is refused.
  if (!size || std::from_chars(size->data(), size->data() + size->size(), length).ec != std::errc() ||
      !rest.starts_with('\n') || rest.size() - 1 != length)
    return std::nullopt;  // cut short: not a record to offer
  RecoveryRecord record{QString::fromUtf8(page->data(), static_cast<qsizetype>(page->size())),
                        QDateTime::fromString(QString::fromLatin1(written->data(), static_cast<qsizetype>(written->size())),
                                              Qt::ISODateWithMs),
                        std::string(rest.substr(1))};
  return record;
}

RecoveryJournal::RecoveryJournal(EditorWindow& window) : QObject(&window), window_(window) {
  setObjectName(QStringLiteral("recoveryJournal"));
  idle_.setSingleShot(true);
  latest_.setSingleShot(true);
  setDelays(kIdleMs, kLatestMs);
  connect(&idle_, &QTimer::timeout, this, [this] { writeNow(); });
  connect(&latest_, &QTimer::timeout, this, [this] { writeNow(); });
  QTextDocument* document = window.textEdit()->document();
  connect(document, &QTextDocument::contentsChanged, this, [this] { edited(); });
  // Back to the saved text (a save, an undo, another page): nothing is left to recover.
  connect(document, &QTextDocument::modificationChanged, this, [this](bool modified) {
    if (!modified) remove();
  });
  connect(&window, &EditorWindow::closing, this, [this] { remove(); });
}

void RecoveryJournal::setDelays(int idleMs, int latestMs) {
  idle_.setInterval(idleMs);
  latest_.setInterval(latestMs);
}

void RecoveryJournal::edited() {
  // The document counts as modified only after this signal: writeNow() asks.
  if (window_.filePath().isEmpty()) return;
  // A page with no file path never reaches the timers. Each edit restarts the idle timer, so it
  // fires only after a pause in typing.
  idle_.start();
  // Started only when not already running, so steady typing still gets a write at most the longest
  // wait after the first unwritten edit.
  if (!latest_.isActive()) latest_.start();
}

bool RecoveryJournal::writeNow() {
  // Both timers stop first, so a direct call also cancels the pending timed write.
  idle_.stop();
  latest_.stop();
  if (!window_.isModified() || window_.filePath().isEmpty()) return false;
  const std::filesystem::path file = RecoveryFileFor(window_.filePath());
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // What the user typed is theirs alone: the folder is closed to others.
  std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all, ec);
  // When the page's path changed since the last write, the record at the old path's file goes
  // first, leaving one.
  if (written_ != file) remove();
  std::string error;
  const bool ok = SaveFileAtomically(
      file, FormatRecovery({window_.filePath(), QDateTime::currentDateTimeUtc(), window_.pageBytes()}), error);
  if (!ok) {
    // Only the first failure in a row is reported; a successful write clears the flag so a later
    // failure is reported again.
    if (!failureReported_)
      window_.report(tr("Unsaved changes cannot be kept for recovery: %1").arg(QString::fromStdString(error)));
    failureReported_ = true;
    return false;
  }
  written_ = file;
  failureReported_ = false;
  return true;
}

void RecoveryJournal::remove() {
  // Timers stop first so a pending write cannot bring the file back; only a file this journal
  // wrote is removed.
  idle_.stop();
  latest_.stop();
  if (written_.empty()) return;
  std::error_code ec;
  std::filesystem::remove(written_, ec);
  written_.clear();
}

RecoveryJournal::Choice RecoveryJournal::offer(const QString& absolutePath) {
  // Cleared first so edits offered for an earlier page cannot go into this one.
  offered_.reset();
  const std::filesystem::path file = RecoveryFileFor(absolutePath);
  const std::optional<std::string> bytes = ReadAll(file);
  if (!bytes) return Choice::None;
  std::optional<RecoveryRecord> record = ParseRecovery(*bytes);
  std::error_code ec;
  if (!record || record->page != absolutePath) return Choice::None;  // another page's, by a hash collision
  const QFileInfo page(absolutePath);
  QFile onDisk(absolutePath);
  // When the page on disk already holds the kept bytes, the record is stale and is deleted.
  if (onDisk.open(QIODevice::ReadOnly) && onDisk.readAll().toStdString() == record->bytes) {
    std::filesystem::remove(file, ec);  // saved after all: nothing to recover
    return Choice::None;
  }
  const QDateTime saved = page.lastModified();
  // Whichever time is later gets "(newer)"; equal times mark the saved page.
  const bool recoveryNewer = record->written > saved;
  const QString text =
      tr("%1 has unsaved changes that were kept when the editor stopped without saving them.\n\n"
         "Unsaved changes kept: %2%3\nPage last saved: %4%5\n\n"
         "Recover the unsaved changes (Yes), delete them and open the page as saved (Discard), "
         "or leave both as they are (Cancel)?")
          .arg(QDir::toNativeSeparators(absolutePath), LocalTime(record->written),
               recoveryNewer ? tr(" (newer)") : QString(), LocalTime(saved), recoveryNewer ? QString() : tr(" (newer)"));
  const wizard::Answer answer =
      window_.ui().ask(EditorName(), text, wizard::MessageIcon::Question,
                       {wizard::Answer::Yes, wizard::Answer::Discard, wizard::Answer::Cancel}, wizard::Answer::Cancel);
  if (answer == wizard::Answer::Discard) {
    std::filesystem::remove(file, ec);
    return Choice::None;
  }
  // Any answer but Yes leaves the record in place and tells the caller not to open the page.
  if (answer != wizard::Answer::Yes) return Choice::Cancel;
  offered_ = std::move(record->bytes);
  return Choice::Recover;
}

void RecoveryJournal::recover() {
  if (!offered_ || !window_.document()) return;
  // Decoded with the open page's encoding rather than detected anew, so they read as the page
  // does.
  PageDocument::Opened opened = PageDocument::FromBytes(std::move(*offered_), window_.document()->encoding());
  offered_.reset();
  if (!opened.page) return;
  ReplaceChangedText(*window_.textEdit(), opened.page->text());
  written_ = RecoveryFileFor(window_.filePath());  // still the one to remove on a clean save
  window_.report(tr("Recovered the unsaved changes; Undo shows the page as saved."));
}

}  // namespace vendix::editor
