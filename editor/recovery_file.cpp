#include "editor/recovery_file.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPlainTextEdit>
#include <QThread>
#include <QUuid>
#include <QWindow>
#include <algorithm>
#include <charconv>
#include <fstream>
#include <utility>
#include <vector>

#include "editor/editor_window.h"
#include "editor/text_edit_ops.h"
#include "files/atomic_file.h"
#include "wizard/user_interaction.h"

namespace vendix::editor {

namespace {

constexpr std::string_view kMagic = "vendix-editor recovery 1\n";
constexpr int kIdleMs = 1500;
constexpr int kLatestMs = 30000;
constexpr std::string_view kUntitled = "untitled-";
constexpr int kShownLineLength = 60;
constexpr std::string_view kLockNames = "page ";  // a lock file's line naming the page it is for

std::optional<std::string> ReadAll(const std::filesystem::path& file) {
  QFile in(QString::fromStdString(file.string()));
  if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
  return in.readAll().toStdString();
}

// Takes the line "<key> <value>\n" off the front of `rest`.
std::optional<std::string_view> TakeField(std::string_view& rest, std::string_view key) {
  const std::size_t end = rest.find('\n');
  if (end == std::string_view::npos || !rest.starts_with(key) || rest.size() <= key.size() || rest[key.size()] != ' ')
    return std::nullopt;
  const std::string_view value = rest.substr(key.size() + 1, end - key.size() - 1);
  rest.remove_prefix(end + 1);
  return value;
}

QString LocalTime(const QDateTime& time) { return QLocale().toString(time.toLocalTime(), QLocale::ShortFormat); }

bool IsUntitled(const std::filesystem::path& file, std::string_view extension) {
  return file.filename().string().starts_with(kUntitled) && file.extension() == extension;
}

// The first line of `bytes` that a blank new page does not have: the new page's own lines say
// nothing about which page this was.
QString FirstChangedLine(const std::string& bytes) {
  const QStringList blank = PageDocument::NewPage().text().split(QLatin1Char('\n'));
  const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  for (qsizetype begin = 0; begin <= text.size();) {
    qsizetype end = text.indexOf(QLatin1Char('\n'), begin);
    if (end < 0) end = text.size();
    const QString line = text.mid(begin, end - begin).trimmed();
    if (!line.isEmpty() && !blank.contains(line))
      return line.size() > kShownLineLength ? line.left(kShownLineLength - 1) + QChar(0x2026) : line;
    begin = end + 1;
  }
  return {};
}

// A question is centred on the window, which takes the window placed on the screen first: one
// shown just now is placed only once the event loop has run.
void WaitUntilPlaced(QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (!window.isVisible() || !handle || handle->isExposed()) return;
  const QDeadlineTimer deadline(2000);
  while (!handle->isExposed() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(5);
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);  // drawn, too
}

// Other editors read from a page's lock file which page its editor has open.
void NamePage(const RecoveryLock& lock, const QString& page) {
  if (page.isEmpty()) return;
  std::ofstream out(lock.file(), std::ios::binary | std::ios::trunc);
  out << kLockNames << page.toStdString() << '\n';
}

// After a recovery the cursor is where the recovered edits end (ReplaceChangedText leaves it
// there), which is where the user was typing: in the middle of the view, the keyboard in the text.
void ShowWhereTheEditsEnd(QPlainTextEdit& edit) {
  edit.centerCursor();
  edit.setFocus();
}

struct Orphan {
  std::filesystem::path file;
  std::unique_ptr<RecoveryLock> lock;
  RecoveryRecord record;
};

// The files of one page start with a hash of its path; each editor adds its own name.
std::string PageKey(const QString& absolutePath) {
  const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(absolutePath), QCryptographicHash::Sha256).toHex();
  return hash.left(32).toStdString();
}

// The page's recovery and lock files, of every editor.
std::vector<std::filesystem::path> PageFiles(const QString& absolutePath) {
  const std::string key = PageKey(absolutePath);
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(RecoveryFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(key) && (name.size() == key.size() || name[key.size()] == '-' || name[key.size()] == '.'))
      files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void RemoveKept(const std::filesystem::path& file, RecoveryLock& lock) {
  std::error_code ec;
  std::filesystem::remove(file, ec);
  // The lock file goes after the file it guards, so that no editor offers a file half gone.
  lock.removeFile();
}

// The pages never saved whose editors are gone (no one holds their locks), newest first; lock
// files left without a recovery file are deleted on the way.
std::vector<Orphan> FindOrphans(RecoveryLocks& locks) {
  std::vector<Orphan> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(RecoveryFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path file = it->path();
    if (IsUntitled(file, ".lock")) {
      const std::filesystem::path kept = std::filesystem::path(file).replace_extension(".recovery");
      std::unique_ptr<RecoveryLock> lock = std::filesystem::exists(kept) ? nullptr : locks.take(file);
      if (lock && !std::filesystem::exists(kept)) lock->removeFile();
      continue;
    }
    if (!IsUntitled(file, ".recovery")) continue;
    // Its editor takes the lock before it writes the file and keeps it while it runs.
    std::unique_ptr<RecoveryLock> lock = locks.take(std::filesystem::path(file).replace_extension(".lock"));
    if (!lock) continue;
    const std::optional<std::string> bytes = ReadAll(file);
    std::optional<RecoveryRecord> record = bytes ? ParseRecovery(*bytes) : std::nullopt;
    if (record && record->page.isEmpty()) found.push_back({file, std::move(lock), std::move(*record)});
  }
  std::sort(found.begin(), found.end(), [](const Orphan& a, const Orphan& b) { return a.record.written > b.record.written; });
  return found;
}

}  // namespace

std::filesystem::path RecoveryFolder() {
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  // XDG_STATE_HOME counts only when it is an absolute path; otherwise the usual default applies.
  if (state.isEmpty() || QDir::isRelativePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
  return std::filesystem::path(QFile::encodeName(state).toStdString()) / "Vendix" / "vendix-editor" / "recovery";
}

std::vector<std::filesystem::path> RecoveryFilesFor(const QString& absolutePath) {
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& file : PageFiles(absolutePath))
    if (file.extension() == ".recovery") files.push_back(file);
  return files;
}

std::string FormatRecovery(const RecoveryRecord& record) {
  std::string out(kMagic);
  out += "page " + record.page.toStdString() + "\n";
  out += "written " + record.written.toUTC().toString(Qt::ISODateWithMs).toStdString() + "\n";
  out += "size " + std::to_string(record.bytes.size()) + "\n\n";
  return out + record.bytes;
}

std::optional<RecoveryRecord> ParseRecovery(std::string_view file) {
  if (!file.starts_with(kMagic)) return std::nullopt;
  std::string_view rest = file.substr(kMagic.size());
  const auto page = TakeField(rest, "page");
  const auto written = page ? TakeField(rest, "written") : std::nullopt;
  const auto size = written ? TakeField(rest, "size") : std::nullopt;
  std::size_t length = 0;
  if (!size || std::from_chars(size->data(), size->data() + size->size(), length).ec != std::errc() ||
      !rest.starts_with('\n') || rest.size() - 1 != length)
    return std::nullopt;  // cut short: not a record to offer
  RecoveryRecord record{QString::fromUtf8(page->data(), static_cast<qsizetype>(page->size())),
                        QDateTime::fromString(QString::fromLatin1(written->data(), static_cast<qsizetype>(written->size())),
                                              Qt::ISODateWithMs),
                        std::string(rest.substr(1))};
  return record;
}

RecoveryJournal::RecoveryJournal(EditorWindow& window)
    : QObject(&window), window_(window), locks_(&systemLocks_), clock_(&systemClock_) {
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
  connect(&window, &EditorWindow::closing, this, [this] { release(); });
}

void RecoveryJournal::useServices(RecoveryLocks& locks, const RecoveryClock& clock) {
  locks_ = &locks;
  clock_ = &clock;
}

void RecoveryJournal::setDelays(int idleMs, int latestMs) {
  idle_.setInterval(idleMs);
  latest_.setInterval(latestMs);
}

void RecoveryJournal::edited() {
  // The document counts as modified only after this signal: writeNow() asks.
  if (!window_.hasPage()) return;
  idle_.start();
  if (!latest_.isActive()) latest_.start();
}

bool RecoveryJournal::writeNow() {
  idle_.stop();
  latest_.stop();
  if (!window_.isModified()) return false;
  std::error_code ec;
  std::filesystem::create_directories(RecoveryFolder(), ec);
  // What the user typed is theirs alone: the folder is closed to others.
  std::filesystem::permissions(RecoveryFolder(), std::filesystem::perms::owner_all, ec);
  std::string error;
  const std::filesystem::path file = ownFile(error);
  const bool ok = !file.empty() && SaveFileAtomically(file,
                                                      FormatRecovery({window_.filePath(), clock_->nowUtc(),
                                                                      window_.pageBytes()}),
                                                      error);
  if (!ok) {
    if (!failureReported_)
      window_.report(tr("Unsaved changes cannot be kept for recovery: %1").arg(QString::fromStdString(error)));
    failureReported_ = true;
    return false;
  }
  written_ = file;
  failureReported_ = false;
  return true;
}

std::filesystem::path RecoveryJournal::ownFile(std::string& error) {
  if (lock_ && lockedPage_ != window_.filePath()) release();  // kept for the page shown before
  if (!lock_) {
    const QString page = window_.filePath();
    const std::string name = (page.isEmpty() ? std::string(kUntitled) : PageKey(page) + "-") +
                             QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    std::error_code ec;
    std::filesystem::create_directories(RecoveryFolder(), ec);
    lock_ = locks_->take(RecoveryFolder() / (name + ".lock"));
    if (!lock_) {
      error = "cannot make a lock file in " + RecoveryFolder().string();
      return {};
    }
    lockedPage_ = page;
    NamePage(*lock_, page);
  }
  return std::filesystem::path(lock_->file()).replace_extension(".recovery");
}

QStringList RecoveryJournal::pagesOpenElsewhere(const QString& fileName) {
  QStringList pages;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(RecoveryFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path file = it->path();
    if (file.extension() != ".lock" || IsUntitled(file, ".lock") || (lock_ && file == lock_->file())) continue;
    const std::optional<std::string> bytes = ReadAll(file);
    if (!bytes || !bytes->starts_with(kLockNames) || !bytes->ends_with('\n')) continue;
    const std::string_view named = std::string_view(*bytes).substr(kLockNames.size(), bytes->size() - kLockNames.size() - 1);
    const QString page = QString::fromUtf8(named.data(), static_cast<qsizetype>(named.size()));
    // Only a lock of a page of this name is tried: while it is taken here, even for a moment, an
    // editor opening that page would take it to be open elsewhere.
    if (QFileInfo(page).fileName() != fileName || locks_->take(file)) continue;
    pages << page;
  }
  return pages;
}

void RecoveryJournal::pageShown() {
  if (!window_.hasPage() || window_.filePath().isEmpty()) {
    if (lock_ && !lockedPage_.isEmpty()) release();
    return;
  }
  // Taken at once: another editor opening the page sees that this one has it open.
  std::string error;
  ownFile(error);
}

void RecoveryJournal::remove() {
  idle_.stop();
  latest_.stop();
  std::error_code ec;
  if (!written_.empty()) std::filesystem::remove(written_, ec);
  written_.clear();
  // A page never saved needs its lock only while something of it is kept.
  if (lock_ && lockedPage_.isEmpty()) release();
}

void RecoveryJournal::release() {
  std::error_code ec;
  if (!written_.empty()) std::filesystem::remove(written_, ec);
  written_.clear();
  if (lock_) lock_->removeFile();
  lock_.reset();
  lockedPage_.clear();
}

RecoveryJournal::Choice RecoveryJournal::offer(const QString& absolutePath) {
  offered_.reset();
  offeredLock_.reset();
  bool openElsewhere = false;
  std::vector<Orphan> orphans;
  for (const std::filesystem::path& file : PageFiles(absolutePath)) {
    const bool isLock = file.extension() == ".lock";
    const std::filesystem::path lockFile = std::filesystem::path(file).replace_extension(".lock");
    const std::filesystem::path kept = std::filesystem::path(file).replace_extension(".recovery");
    if (lock_ && lockFile == lock_->file()) continue;  // this editor's own
    // A recovery file is looked at through its lock file, one without is taken as it is.
    if (!isLock && std::filesystem::exists(lockFile)) continue;
    std::unique_ptr<RecoveryLock> lock = locks_->take(lockFile);
    if (!lock) {
      openElsewhere = true;  // its editor runs and has the page open
      continue;
    }
    const std::optional<std::string> bytes = ReadAll(kept);
    std::optional<RecoveryRecord> record = bytes ? ParseRecovery(*bytes) : std::nullopt;
    if (!bytes) {
      lock->removeFile();  // left by an editor that stopped with nothing unsaved
      continue;
    }
    if (record && record->page == absolutePath) orphans.push_back({kept, std::move(lock), std::move(*record)});
  }
  if (openElsewhere) {
    WaitUntilPlaced(window_);
    const wizard::Answer answer = window_.ui().ask(
        EditorName(),
        tr("%1 is open in another Vendix editor: changes made there are not shown here.\n\n"
           "Open it here as well (Open Anyway) or leave it to the other editor (Cancel)?")
            .arg(QDir::toNativeSeparators(absolutePath)),
        wizard::MessageIcon::Warning, {wizard::Answer::Cancel, wizard::Answer::OpenAnyway}, wizard::Answer::Cancel);
    if (answer != wizard::Answer::OpenAnyway) return Choice::Cancel;
  }
  std::sort(orphans.begin(), orphans.end(), [](const Orphan& a, const Orphan& b) { return a.record.written > b.record.written; });
  const QFileInfo page(absolutePath);
  QFile onDisk(absolutePath);
  const std::optional<std::string> saved =
      onDisk.open(QIODevice::ReadOnly) ? std::optional(onDisk.readAll().toStdString()) : std::nullopt;
  for (Orphan& orphan : orphans) {
    if (saved == orphan.record.bytes) {
      RemoveKept(orphan.file, *orphan.lock);  // saved after all: nothing to recover
      continue;
    }
    WaitUntilPlaced(window_);
    const QDateTime savedAt = page.lastModified();
    const bool recoveryNewer = orphan.record.written > savedAt;
    const QString text =
        tr("%1 has unsaved changes that were kept when the editor stopped without saving them.\n\n"
           "Unsaved changes kept: %2%3\nPage last saved: %4%5\n\n"
           "Recover the unsaved changes (Yes), delete them and open the page as saved (Discard), "
           "or leave both as they are (Cancel)?")
            .arg(QDir::toNativeSeparators(absolutePath), LocalTime(orphan.record.written),
                 recoveryNewer ? tr(" (newer)") : QString(), LocalTime(savedAt), recoveryNewer ? QString() : tr(" (newer)"));
    const wizard::Answer answer =
        window_.ui().ask(EditorName(), text, wizard::MessageIcon::Question,
                         {wizard::Answer::Yes, wizard::Answer::Discard, wizard::Answer::Cancel}, wizard::Answer::Cancel);
    if (answer == wizard::Answer::Discard) {
      RemoveKept(orphan.file, *orphan.lock);
      continue;
    }
    if (answer != wizard::Answer::Yes) return Choice::Cancel;
    offered_ = std::move(orphan.record.bytes);
    offeredLock_ = std::move(orphan.lock);
    return Choice::Recover;
  }
  return Choice::None;
}

void RecoveryJournal::recover() {
  if (!offered_ || !offeredLock_ || !window_.document()) return;
  PageDocument::Opened opened = PageDocument::FromBytes(std::move(*offered_), window_.document()->encoding());
  offered_.reset();
  if (!opened.page) return;
  // The recovered file is this editor's from now on: journaled on, removed by a clean save.
  release();
  lock_ = std::move(offeredLock_);
  offeredLock_.reset();
  lockedPage_ = window_.filePath();
  NamePage(*lock_, lockedPage_);  // the lock of an editor that stopped may name nothing
  written_ = std::filesystem::path(lock_->file()).replace_extension(".recovery");
  ReplaceChangedText(*window_.textEdit(), opened.page->text());
  ShowWhereTheEditsEnd(*window_.textEdit());
  window_.report(tr("Recovered the unsaved changes; Undo shows the page as saved."));
}

bool RecoveryJournal::offerUntitled(const QString& waiting) {
  std::vector<Orphan> orphans = FindOrphans(*locks_);
  for (Orphan& orphan : orphans) {
    WaitUntilPlaced(window_);
    const std::string& bytes = orphan.record.bytes;
    const QString first = FirstChangedLine(bytes);
    const QString text =
        tr("A new page that was never saved had unsaved changes when the editor stopped.\n\n"
           "Kept: %1\nSize: %2\nFirst line: %3\n\n%4"
           "Recover it as a new page (Yes), delete it (Discard), or keep it for the next start (No)?")
            .arg(LocalTime(orphan.record.written), QLocale().formattedDataSize(static_cast<qint64>(bytes.size())),
                 first.isEmpty() ? tr("(only blank lines added)") : first,
                 waiting.isEmpty() ? QString()
                                   : tr("After a recovery, %1 is not opened.\n\n").arg(QDir::toNativeSeparators(waiting)));
    const wizard::Answer answer =
        window_.ui().ask(EditorName(), text, wizard::MessageIcon::Question,
                         {wizard::Answer::Yes, wizard::Answer::Discard, wizard::Answer::No}, wizard::Answer::No);
    if (answer == wizard::Answer::Discard) {
      std::error_code ec;
      std::filesystem::remove(orphan.file, ec);
      orphan.lock->removeFile();
      continue;
    }
    if (answer != wizard::Answer::Yes || !window_.newPage()) continue;
    PageDocument::Opened opened = PageDocument::FromBytes(bytes, window_.document()->encoding());
    if (!opened.page) continue;
    ReplaceChangedText(*window_.textEdit(), opened.page->text());
    ShowWhereTheEditsEnd(*window_.textEdit());
    // The file and its lock are this editor's now: journaled on, removed by a clean save.
    release();
    lock_ = std::move(orphan.lock);
    lockedPage_.clear();
    written_ = orphan.file;
    if (!window_.isModified()) remove();  // the blank new page: nothing to keep
    window_.report(waiting.isEmpty() ? tr("Recovered a new page that was never saved.")
                                     : tr("Recovered a new page that was never saved; %1 was not opened.")
                                           .arg(QDir::toNativeSeparators(waiting)));
    return true;
  }
  return false;
}

bool OfferUntitledRecovery(EditorWindow& window, const QString& waiting) {
  auto* journal = window.findChild<RecoveryJournal*>();
  return journal && journal->offerUntitled(waiting);
}

}  // namespace vendix::editor
