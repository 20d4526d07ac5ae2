/*
 * Hands out the locks that tell editors apart: the system kind opens the lock file and takes a
 * non-blocking exclusive flock, kept until the object closes its descriptor; the test kind records
 * each taken path in a set shared with the locks it hands out, which erase themselves when
 * destroyed.
 */
#include "editor/recovery_lock.h"

#include <fstream>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vendix::editor {

namespace {

class FlockLock final : public RecoveryLock {
 public:
  FlockLock(std::filesystem::path file, int fd) : RecoveryLock(std::move(file)), fd_(fd) {}
  FlockLock(const FlockLock&) = delete;
  FlockLock& operator=(const FlockLock&) = delete;
  ~FlockLock() override { ::close(fd_); }

 private:
  int fd_;
};

}  // namespace

void RecoveryLock::removeFile() {
  std::error_code ec;
  // The error_code overload means a lock file already gone or not removable is ignored, not
  // thrown.
  std::filesystem::remove(file_, ec);
}

std::unique_ptr<RecoveryLock> SystemRecoveryLocks::take(const std::filesystem::path& file) {
  // O_CLOEXEC keeps a child process from inheriting the descriptor and so holding the lock after
  // this editor ends.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<FlockLock>(file, fd);
}

class FakeRecoveryLocks::Held final : public RecoveryLock {
 public:
  Held(std::filesystem::path file, std::shared_ptr<std::set<std::filesystem::path>> held)
      : RecoveryLock(std::move(file)), held_(std::move(held)) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() override { held_->erase(file()); }

 private:
  std::shared_ptr<std::set<std::filesystem::path>> held_;
};

std::unique_ptr<RecoveryLock> FakeRecoveryLocks::take(const std::filesystem::path& file) {
  if (held_->count(file) > 0) return nullptr;
  if (!std::ofstream(file, std::ios::app)) return nullptr;
  held_->insert(file);
  return std::make_unique<Held>(file, held_);
}

}  // namespace vendix::editor
