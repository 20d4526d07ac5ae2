#pragma once
// In-memory services for tests: files in a map, a lock that only checks it is not taken twice,
// a clock that shows what it is told.
#include <map>
#include <optional>
#include <set>

#include "settings/store_io.h"

namespace vendix {

class MemoryFileSystem final : public FileSystem {
 public:
  /// Puts a file as if another program had written it.
  void Put(const std::filesystem::path& file, std::string bytes);
  std::optional<std::string> Get(const std::filesystem::path& file) const;
  /// Every file's path, in path order.
  std::vector<std::filesystem::path> Files() const;

  /// While set, Read and Stat of any file fail with this message.
  std::string failReads;
  /// While set, Replace and CreateNew fail with this message.
  std::string failWrites;
  /// How many times Replace wrote a file.
  int replaceCount = 0;

  FileStat Stat(const std::filesystem::path& file) override;
  FileData Read(const std::filesystem::path& file) override;
  StoreStatus Replace(const std::filesystem::path& file, std::string_view bytes) override;
  NewFileResult CreateNew(const std::filesystem::path& file, std::string_view bytes, std::string& error) override;
  std::vector<std::string> List(const std::filesystem::path& folder) override;
  StoreStatus CreateFolders(const std::filesystem::path& folder) override;

 private:
  struct File {
    std::string bytes;
    std::uint64_t version = 0;
  };
  std::map<std::filesystem::path, File> files_;
  std::uint64_t nextVersion_ = 1;
};

/// One thread cannot wait for itself, so taking a lock that is held is reported as an error.
class MemoryLockService final : public LockService {
 public:
  LockResult Acquire(const std::filesystem::path& lockFile) override;
  bool IsHeld(const std::filesystem::path& lockFile) const { return held_.count(lockFile) > 0; }

 private:
  class Held;
  std::set<std::filesystem::path> held_;
};

class FixedClock final : public Clock {
 public:
  CivilTime now;
  CivilTime LocalNow() override { return now; }
};

/// The in-memory services, owned together.
class MemoryStoreServices {
 public:
  StoreServices services() { return {files, locks, clock}; }

  MemoryFileSystem files;
  MemoryLockService locks;
  FixedClock clock;
};

}  // namespace vendix
