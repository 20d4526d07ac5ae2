#pragma once
// The per-user settings store: one file of the format in ini_document.h, shared safely by every
// process of the user (the editor and the command line).
//
// Each write takes the lock file `<file>.lock`, reads the file afresh, changes only its own keys
// and replaces the file atomically, so concurrent writers lose no key. Reads use the last
// version read and look at the file again only when its stamp changed.
//
// A damaged file is never a crash: its readable lines count, the others are kept as they are.
// The first time a store sees damage it keeps a copy beside the file
// (`<file>.corrupt-YYYYMMDD-HHMMSS`, or reuses the newest copy when it has the same bytes) and
// tells the caller once. It changes a damaged file only after that copy exists.
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_document.h"
#include "settings/store_io.h"
#include "settings/store_status.h"

namespace vendix {

/// Something about the settings file the user should hear of.
struct SettingsWarning {
  enum class Kind { Damaged, Unreadable };

  Kind kind = Kind::Damaged;
  std::filesystem::path file;
  std::size_t line = 0;         // Damaged: the first damaged line, 1-based
  std::string reason;           // Damaged: what is wrong with that line; Unreadable: the error
  std::size_t damagedLines = 0;  // Damaged: how many lines were set aside
  std::filesystem::path copy;   // Damaged: the copy of the file; empty when none could be made
  std::string copyError;        // Damaged: why there is no copy
};

/// One line for the user, starting with "file:line:".
std::string FormatWarning(const SettingsWarning& warning);

using SettingsWarningSink = std::function<void(const SettingsWarning&)>;

/// One write of a group.
struct SettingWrite {
  std::string_view section;
  std::string_view key;
  std::string_view value;
};

class SettingsStore {
 public:
  /// The store of `application`, kept in `file`; warnings go to `onWarning` (may be empty).
  SettingsStore(std::filesystem::path file, std::string application, StoreServices services,
                SettingsWarningSink onWarning = {});

  /// The stored value, or `defaultValue` when the key (or the file) is absent.
  std::string ReadSetting(std::string_view application, std::string_view section, std::string_view key,
                          std::string_view defaultValue);
  /// Creates or replaces the key; nothing is written when the value is already stored.
  StoreStatus WriteSetting(std::string_view application, std::string_view section, std::string_view key,
                           std::string_view value);
  /// Writes a group in order, as one save: all of them or none.
  StoreStatus WriteSettings(std::string_view application, std::span<const SettingWrite> writes);
  /// Removes the key; Ok also when it was absent.
  StoreStatus RemoveSetting(std::string_view application, std::string_view section, std::string_view key);
  /// Renames the key in place, keeping its value, in one save. BadInput when `from` is absent or
  /// another key is named `to` (both decided on the file as it is under the lock).
  StoreStatus RenameSetting(std::string_view application, std::string_view section, std::string_view from,
                            std::string_view to);
  /// Every key of the section with its value, in creation order; empty when there is none.
  std::vector<SettingEntry> ListSection(std::string_view application, std::string_view section);

  const std::filesystem::path& file() const { return file_; }
  const std::string& application() const { return application_; }

 private:
  bool IsMine(std::string_view application) const;
  /// Under the lock, on the file as it is: `change` edits the document and says whether it
  /// changed it (a changed document is saved), or refuses without changing it.
  using DocumentChange = std::function<StoreStatus(ini::Document& document, bool& changed)>;
  StoreStatus Change(std::string_view application, const DocumentChange& change);
  void Refresh();
  /// Keeps a copy of a damaged version and reports the damage once; false when `document` is
  /// damaged and no copy of it exists, so it must not be changed.
  bool SeeToDamage(const ini::Document& document, const std::string& bytes);
  /// Where a copy of `bytes` now lies beside the file, or why none could be made.
  std::optional<std::filesystem::path> KeepCopy(const std::string& bytes, std::string& error);
  void WarnUnreadable(const std::string& error);

  std::filesystem::path file_;
  std::string application_;
  StoreServices io_;
  SettingsWarningSink onWarning_;

  ini::Document document_;
  std::optional<FileStamp> stamp_;  // of the version in document_; none when there was no file
  bool loaded_ = false;
  bool damageReported_ = false;
  bool copyKept_ = false;
  bool unreadableReported_ = false;
};

}  // namespace vendix
