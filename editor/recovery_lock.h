#pragma once
// The locks that tell editors apart: each editor holds one on its own lock file while it shows a
// page or keeps edits of one, and the system lets go of it when the editor ends, however it ends.
// The real locks are flock(2) on the lock file; tests use in-memory ones to play other editors.
#include <filesystem>
#include <memory>
#include <set>

namespace vendix::editor {

/// A lock held on one lock file; let go of when destroyed.
class RecoveryLock {
 public:
  virtual ~RecoveryLock() = default;
  const std::filesystem::path& file() const { return file_; }
  /// Deletes the lock file (the lock lets go with the object).
  void removeFile();

 protected:
  explicit RecoveryLock(std::filesystem::path file) : file_(std::move(file)) {}

 private:
  std::filesystem::path file_;
};

class RecoveryLocks {
 public:
  virtual ~RecoveryLocks() = default;
  /// Takes the lock on `file`, making the file when missing; null when someone holds it.
  virtual std::unique_ptr<RecoveryLock> take(const std::filesystem::path& file) = 0;
};

/// flock(2), which the system lets go of when the process ends.
class SystemRecoveryLocks final : public RecoveryLocks {
 public:
  std::unique_ptr<RecoveryLock> take(const std::filesystem::path& file) override;
};

/// Locks within one process, for tests: the lock files are made on disk as the real ones are, and
/// a lock taken here stands for another editor holding it.
class FakeRecoveryLocks final : public RecoveryLocks {
 public:
  std::unique_ptr<RecoveryLock> take(const std::filesystem::path& file) override;
  bool isHeld(const std::filesystem::path& file) const { return held_->count(file) > 0; }

 private:
  class Held;
  // Shared with the locks handed out, which may outlive this object.
  std::shared_ptr<std::set<std::filesystem::path>> held_ = std::make_shared<std::set<std::filesystem::path>>();
};

}  // namespace vendix::editor
