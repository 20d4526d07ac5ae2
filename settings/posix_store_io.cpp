/*
 * Implements the store's file, lock and clock services with POSIX calls. Stat and Read turn a
 * file's device, inode, size and nanosecond modify and change times into a FileStamp. Replace
 * hands the bytes to SaveFileAtomically, while CreateNew writes only when the file does not yet
 * exist. Fd owns each descriptor and closes it on destruction. A lock lasts as long as its
 * FlockHeld keeps the lock file's descriptor open. open, read and flock are retried when a signal
 * interrupts them.
 */
#include "settings/posix_store_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "files/atomic_file.h"
#include "files/write_all.h"

namespace vendix {

namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  /// Closes now and reports the error close() gave, which may be a delayed write error.
  int Close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

// Builds messages such as "cannot open /x: " followed by strerror's text, so it must get errno
// before another call changes it.
std::string Why(const std::string& what, const std::filesystem::path& file, int error) {
  return what + " " + file.string() + ": " + std::strerror(error);
}

FileStamp StampOf(const struct stat& st) {
  FileStamp s;
  s.device = st.st_dev;
  s.inode = st.st_ino;
  s.size = static_cast<std::uint64_t>(st.st_size);
  // Seconds are scaled to nanoseconds and the fraction is added: 12 s and 500 ns give 12000000500.
  s.modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.changedNs = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return s;
}

// Any failure other than EINTR is returned with errno left set for the caller to inspect.
int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

class FlockHeld final : public HeldLock {
 public:
  explicit FlockHeld(int fd) : fd_(fd) {}

 private:
  Fd fd_;  // closing it releases the lock
};

}  // namespace

FileStat PosixFileSystem::Stat(const std::filesystem::path& file) {
  struct stat st;
  if (::stat(file.c_str(), &st) != 0) {
    // A missing file is not an error: it reports Missing with no message, while any other stat
    // failure is Failed.
    if (errno == ENOENT) return {FileState::Missing, {}, {}};
    return {FileState::Failed, {}, Why("cannot examine", file, errno)};
  }
  return {FileState::Present, StampOf(st), {}};
}

FileData PosixFileSystem::Read(const std::filesystem::path& file) {
  FileData data;
  Fd fd(OpenRetrying(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) {
    // For a missing file, data is returned as default-constructed, with no error text.
    if (errno == ENOENT) return data;
    data.state = FileState::Failed;
    data.error = Why("cannot open", file, errno);
    return data;
  }
  struct stat st;
  // fstat checks the file that was actually opened, so a directory or device is refused.
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    data.state = FileState::Failed;
    data.error = "cannot read " + file.string() + ": not an ordinary file";
    return data;
  }
  data.stamp = StampOf(st);
  // The size is only a hint for the buffer; the loop reads until read returns 0, so a file that
  // changed size since fstat is read as it now is.
  data.bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      data.state = FileState::Failed;
      data.error = Why("cannot read", file, errno);
      // Partial bytes are dropped so that a Failed result carries none.
      data.bytes.clear();
      return data;
    }
    data.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  data.state = FileState::Present;
  return data;
}

StoreStatus PosixFileSystem::Replace(const std::filesystem::path& file, std::string_view bytes) {
  std::string error;
  if (!SaveFileAtomically(file, bytes, error)) return StoreStatus::Failed("cannot save " + file.string() + ": " + error);
  return StoreStatus::Ok();
}

NewFileResult PosixFileSystem::CreateNew(const std::filesystem::path& file, std::string_view bytes,
                                         std::string& error) {
  // O_EXCL makes the open fail with EEXIST when the file is already present, so an existing file
  // is never overwritten.
  Fd fd(OpenRetrying(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.valid()) {
    if (errno == EEXIST) return NewFileResult::Exists;
    error = Why("cannot create", file, errno);
    return NewFileResult::Failed;
  }
  // fsync and a checked close must both succeed before Created is reported; on any failure the
  // partly written file is unlinked.
  if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 || fd.Close() != 0) {
    error = Why("cannot write", file, errno);
    ::unlink(file.c_str());
    return NewFileResult::Failed;
  }
  return NewFileResult::Created;
}

std::vector<std::string> PosixFileSystem::List(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // An error opening or advancing the iterator ends the loop quietly, so an unreadable or missing
  // folder yields the names gathered so far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  return names;
}

StoreStatus PosixFileSystem::CreateFolders(const std::filesystem::path& folder) {
  std::error_code ec;
  // create_directories reports no error when the folder already exists.
  std::filesystem::create_directories(folder, ec);
  if (ec) return StoreStatus::Failed("cannot create the folder " + folder.string() + ": " + ec.message());
  return StoreStatus::Ok();
}

LockResult PosixLockService::Acquire(const std::filesystem::path& lockFile) {
  const int fd = OpenRetrying(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return {nullptr, Why("cannot open the lock file", lockFile, errno)};
  // Wrapping the descriptor before flock means it is closed on every return, including a failed
  // lock.
  auto held = std::make_unique<FlockHeld>(fd);
  int rc;
  // LOCK_EX waits until no other descriptor holds the lock.
  do rc = ::flock(fd, LOCK_EX);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) return {nullptr, Why("cannot lock", lockFile, errno)};
  return {std::move(held), {}};
}

CivilTime SystemClock::LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace vendix
