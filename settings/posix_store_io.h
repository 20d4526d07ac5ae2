#pragma once
// The store's services on a real POSIX system.
#include "settings/store_io.h"

namespace vendix {

class PosixFileSystem final : public FileSystem {
 public:
  FileStat Stat(const std::filesystem::path& file) override;
  FileData Read(const std::filesystem::path& file) override;
  /// Saved atomically (files/atomic_file.h): a new version keeps the permission bits of the
  /// old one, and a symbolic link keeps pointing at the file.
  StoreStatus Replace(const std::filesystem::path& file, std::string_view bytes) override;
  NewFileResult CreateNew(const std::filesystem::path& file, std::string_view bytes, std::string& error) override;
  std::vector<std::string> List(const std::filesystem::path& folder) override;
  StoreStatus CreateFolders(const std::filesystem::path& folder) override;
};

/// flock(2) on a lock file that is created when missing and never removed (removing it would
/// let two processes lock two different files of the same name).
class PosixLockService final : public LockService {
 public:
  LockResult Acquire(const std::filesystem::path& lockFile) override;
};

class SystemClock final : public Clock {
 public:
  CivilTime LocalNow() override;
};

/// The real services, owned together.
class PosixStoreServices {
 public:
  StoreServices services() { return {files_, locks_, clock_}; }

 private:
  PosixFileSystem files_;
  PosixLockService locks_;
  SystemClock clock_;
};

}  // namespace vendix
