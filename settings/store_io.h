#pragma once
// What the settings store needs from the system: files, a lock and the clock. The POSIX
// implementations are in posix_store_io.h, the in-memory ones for tests in memory_store_io.h.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "settings/store_status.h"

namespace vendix {

/// Identifies one version of a file cheaply: a replaced or rewritten file gets another stamp.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;

  bool operator==(const FileStamp&) const = default;
};

enum class FileState { Present, Missing, Failed };

/// A file's stamp, or why there is none.
struct FileStat {
  FileState state = FileState::Missing;
  FileStamp stamp;
  std::string error;  // for Failed
};

/// A file's bytes with the stamp of the very version that was read.
struct FileData {
  FileState state = FileState::Missing;
  FileStamp stamp;
  std::string bytes;
  std::string error;  // for Failed
};

/// Result of creating a file that must not exist yet.
enum class NewFileResult { Created, Exists, Failed };

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual FileStat Stat(const std::filesystem::path& file) = 0;
  virtual FileData Read(const std::filesystem::path& file) = 0;
  /// Replaces `file` with `bytes` so that a crash at any moment leaves the old or the new
  /// version: a temporary file beside it, flushed to disk, renamed over it.
  virtual StoreStatus Replace(const std::filesystem::path& file, std::string_view bytes) = 0;
  /// Creates `file` with `bytes` only if no such file exists; `error` says why on Failed.
  virtual NewFileResult CreateNew(const std::filesystem::path& file, std::string_view bytes,
                                  std::string& error) = 0;
  /// The names of the entries of `folder`; empty when it cannot be listed.
  virtual std::vector<std::string> List(const std::filesystem::path& folder) = 0;
  virtual StoreStatus CreateFolders(const std::filesystem::path& folder) = 0;
};

/// An exclusive lock; released when destroyed, or by the system when the process dies.
class HeldLock {
 public:
  virtual ~HeldLock() = default;
};

struct LockResult {
  std::unique_ptr<HeldLock> lock;  // null on failure
  std::string error;
};

class LockService {
 public:
  virtual ~LockService() = default;
  /// Waits until the lock named by `lockFile` is free and takes it.
  virtual LockResult Acquire(const std::filesystem::path& lockFile) = 0;
};

/// A local date and time, as a person would read it.
struct CivilTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual CivilTime LocalNow() = 0;
};

/// The services one store uses; the caller keeps them alive as long as the store.
struct StoreServices {
  FileSystem& files;
  LockService& locks;
  Clock& clock;
};

}  // namespace vendix
