/*
 * Keeps one application's settings file behind an ini::Document cache. Reads serve that cache, and
 * Refresh reloads it only when the file's stamp no longer matches. Every write goes through
 * Change, which takes the lock, rereads the file, runs an edit and saves with Replace only when
 * the edit reports a change. Parser damage passes through SeeToDamage, which keeps a byte-for-byte
 * copy via KeepCopy and reports once through onWarning_. Change will not edit a damaged file until
 * that copy exists. WarnUnreadable reports a failing file once, and calls naming another
 * application read as defaults or are refused as BadInput.
 */
#include "settings/settings_store.h"

#include <cstdio>

#include "model/ascii_text.h"

namespace vendix {

std::string FormatWarning(const SettingsWarning& warning) {
  const std::string file = warning.file.string();
  if (warning.kind == SettingsWarning::Kind::Unreadable)
    return file + ": " + warning.reason + "; the settings cannot be read or changed";
  // For example "s.ini:4: bad escape (3 damaged lines); damaged lines are kept as they are and
  // ignored; a copy ...".
  std::string text = file + ":" + std::to_string(warning.line) + ": " + warning.reason;
  if (warning.damagedLines > 1) text += " (" + std::to_string(warning.damagedLines) + " damaged lines)";
  text += "; damaged lines are kept as they are and ignored";
  if (!warning.copy.empty()) text += "; a copy of the file is at " + warning.copy.string();
  else text += "; no copy of the file could be kept (" + warning.copyError + "), so it will not be changed";
  return text;
}

SettingsStore::SettingsStore(std::filesystem::path file, std::string application, StoreServices services,
                             SettingsWarningSink onWarning)
    : file_(std::move(file)), application_(std::move(application)), io_(services), onWarning_(std::move(onWarning)) {}

// Application names match ignoring ASCII case; another application's reads give their default and
// its writes are refused.
bool SettingsStore::IsMine(std::string_view application) const { return IEquals(application, application_); }

std::string SettingsStore::ReadSetting(std::string_view application, std::string_view section, std::string_view key,
                                       std::string_view defaultValue) {
  if (!IsMine(application)) return std::string(defaultValue);
  Refresh();
  // When Refresh could not read the file, this looks in the last version read, or in an empty
  // document if none was ever loaded.
  const std::string* value = document_.Find(section, key);
  return value ? *value : std::string(defaultValue);
}

std::vector<SettingEntry> SettingsStore::ListSection(std::string_view application, std::string_view section) {
  if (!IsMine(application)) return {};
  Refresh();
  return document_.List(section);
}

StoreStatus SettingsStore::WriteSetting(std::string_view application, std::string_view section, std::string_view key,
                                        std::string_view value) {
  const SettingWrite write{section, key, value};
  // A single write is sent as a group of one, so it gets the same checks and save path.
  return WriteSettings(application, std::span(&write, 1));
}

StoreStatus SettingsStore::WriteSettings(std::string_view application, std::span<const SettingWrite> writes) {
  // Every write is checked before the lock is taken, so one bad write fails the whole group and
  // nothing is applied.
  for (const SettingWrite& write : writes)
    if (std::string why = ini::CheckWritable(write.section, write.key, write.value); !why.empty())
      return StoreStatus::BadInput(why);
  return Change(application, [&](ini::Document& document, bool& changed) {
    // |= keeps changed true once any write alters the document; values already stored leave it
    // false, so no save happens.
    for (const SettingWrite& write : writes) changed |= document.Set(write.section, write.key, write.value);
    return StoreStatus::Ok();
  });
}

StoreStatus SettingsStore::RemoveSetting(std::string_view application, std::string_view section,
                                         std::string_view key) {
  return Change(application, [&](ini::Document& document, bool& changed) {
    // Removing an absent key reports no change, so nothing is saved and Ok is still returned.
    changed = document.Remove(section, key);
    return StoreStatus::Ok();
  });
}

StoreStatus SettingsStore::RenameSetting(std::string_view application, std::string_view section,
                                         std::string_view from, std::string_view to) {
  // The new name is checked with an empty value before locking, so a bad name fails early; the
  // value is checked again below once it is known.
  if (std::string why = ini::CheckWritable(section, to, ""); !why.empty()) return StoreStatus::BadInput(why);
  return Change(application, [&](ini::Document& document, bool& changed) {
    const std::string* value = document.Find(section, from);
    if (!value) return StoreStatus::BadInput(std::string(from) + " is not in " + std::string(section));
    // A rename that only changes case, such as k to K, is allowed even though Find would match the
    // key itself.
    if (!IEquals(from, to) && document.Find(section, to))
      return StoreStatus::BadInput(std::string(to) + " is already in " + std::string(section));
    if (std::string why = ini::CheckWritable(section, to, *value); !why.empty()) return StoreStatus::BadInput(why);
    changed = document.Rename(section, from, to);
    return StoreStatus::Ok();
  });
}

StoreStatus SettingsStore::Change(std::string_view application, const DocumentChange& change) {
  if (!IsMine(application))
    return StoreStatus::BadInput("the settings of " + std::string(application) + " are not kept in " + file_.string());

  // Folders come first because the lock file lies beside the settings file and needs them.
  if (file_.has_parent_path())
    if (StoreStatus made = io_.files.CreateFolders(file_.parent_path()); !made.ok()) return made;
  const LockResult lock = io_.locks.Acquire(file_.string() + ".lock");
  // The lock is held until `lock` is destroyed on return, so the reread, the edit and Replace all
  // happen under it.
  if (!lock.lock) return StoreStatus::Failed(lock.error);

  // Another process may have written since this store last looked: start from the file as it is.
  FileData data = io_.files.Read(file_);
  if (data.state == FileState::Failed) {
    WarnUnreadable(data.error);
    return StoreStatus::Failed(data.error + "; the settings were not changed");
  }
  const bool present = data.state == FileState::Present;
  // A missing file is edited as an empty document and saved as a new file if the edit changes it.
  ini::Document document = present ? ini::Document::Parse(data.bytes) : ini::Document();
  std::optional<FileStamp> stamp;
  if (present) stamp = data.stamp;
  const bool safe = SeeToDamage(document, data.bytes);
  bool changed = false;
  StoreStatus refused = StoreStatus::Ok();
  // When damage has no kept copy, the edit is not run, changed stays false and nothing is saved;
  // the reread document still becomes the cache.
  if (safe) refused = change(document, changed);
  if (changed) {
    if (StoreStatus saved = io_.files.Replace(file_, document.Serialize()); !saved.ok()) {
      // With loaded_ false the next Refresh rereads even if the stamp matches the cached one.
      loaded_ = false;  // the next read takes the file as it is
      return saved;
    }
    // The stamp of the saved version lets Refresh treat this store's own write as current; if Stat
    // does not find the file, no stamp is kept and the next Refresh reads it again.
    const FileStat after = io_.files.Stat(file_);
    stamp.reset();
    if (after.state == FileState::Present) stamp = after.stamp;
  }
  document_ = std::move(document);
  stamp_ = stamp;
  loaded_ = true;
  // The cache is updated before this failure is returned, so later reads still see what parses.
  if (!safe) return StoreStatus::Failed(file_.string() + " is damaged and no copy of it could be kept; it was not changed");
  return refused;
}

void SettingsStore::Refresh() {
  const FileStat stat = io_.files.Stat(file_);
  // A failing Stat leaves the cache as it is and warns only the first time.
  if (stat.state == FileState::Failed) return WarnUnreadable(stat.error);
  // Cache still valid: the same version as last read.
  if (stat.state == FileState::Present && loaded_ && stamp_ == stat.stamp) return;
  // A file that was missing last time and still is stays an empty document without reading.
  if (stat.state == FileState::Missing && loaded_ && !stamp_) return;

  FileData data = io_.files.Read(file_);
  if (data.state == FileState::Failed) return WarnUnreadable(data.error);
  if (data.state == FileState::Missing) {
    document_ = ini::Document();
    stamp_.reset();
    loaded_ = true;
    return;
  }
  ini::Document document = ini::Document::Parse(data.bytes);
  // Reading goes on with what parses whether or not a copy could be kept.
  (void)SeeToDamage(document, data.bytes);
  document_ = std::move(document);
  stamp_ = data.stamp;
  loaded_ = true;
}

bool SettingsStore::SeeToDamage(const ini::Document& document, const std::string& bytes) {
  bool safe = true;
  // Once this store has kept a copy, later damaged versions count as safe without another copy or
  // warning.
  if (!document.problems().empty() && !copyKept_) {
    SettingsWarning warning;
    warning.kind = SettingsWarning::Kind::Damaged;
    warning.file = file_;
    warning.line = document.problems().front().line;
    warning.reason = document.problems().front().reason;
    warning.damagedLines = document.problems().size();
    if (auto copy = KeepCopy(bytes, warning.copyError)) {
      warning.copy = *copy;
      copyKept_ = true;
    }
    safe = copyKept_;
    // The warning goes out only once per store, even when the copy failed; later calls try the
    // copy again silently.
    if (!damageReported_) {
      damageReported_ = true;
      if (onWarning_) onWarning_(warning);
    }
  }
  return safe;
}

std::optional<std::filesystem::path> SettingsStore::KeepCopy(const std::string& bytes, std::string& error) {
  const std::filesystem::path folder = file_.parent_path();
  const std::string prefix = file_.filename().string() + ".corrupt-";
  // Reuse the newest copy when it holds these very bytes, so that each run does not add one.
  std::string newest;
  // A bare file name has an empty parent path, so the current folder "." is listed instead.
  for (const std::string& name : io_.files.List(folder.empty() ? std::filesystem::path(".") : folder))
    if (name.rfind(prefix, 0) == 0 && name > newest) newest = name;
  if (!newest.empty()) {
    const FileData old = io_.files.Read(folder / newest);
    if (old.state == FileState::Present && old.bytes == bytes) return folder / newest;
  }
  const CivilTime t = io_.clock.LocalNow();
  char when[64];
  // Gives 15 characters such as YYYYMMDD-HHMMSS from the local time.
  std::snprintf(when, sizeof when, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  // When a copy of the same second exists, suffixes "-2" up to "-100" are tried; CreateNew never
  // overwrites.
  for (int n = 1; n <= 100; ++n) {
    const std::filesystem::path copy = folder / (prefix + when + (n > 1 ? "-" + std::to_string(n) : ""));
    switch (io_.files.CreateNew(copy, bytes, error)) {
      case NewFileResult::Created: return copy;
      case NewFileResult::Exists: continue;
      case NewFileResult::Failed: return std::nullopt;
    }
  }
  error = "too many copies made in one second";
  return std::nullopt;
}

void SettingsStore::WarnUnreadable(const std::string& error) {
  // Only the first unreadable error of this store reaches onWarning_.
  if (unreadableReported_) return;
  unreadableReported_ = true;
  SettingsWarning warning;
  warning.kind = SettingsWarning::Kind::Unreadable;
  warning.file = file_;
  warning.reason = error;
  if (onWarning_) onWarning_(warning);
}

}  // namespace vendix
