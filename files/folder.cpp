/*
 * Opens folders and walks relative paths under an open folder one name at a time with openat,
 * refusing symbolic links on the way, then stats or reads a file there only while it is still the
 * file identified earlier. Each descriptor these functions open is owned by a FileHandle, so every
 * early return releases what was opened. WalkToFolderOf yields the folder holding the last name
 * plus that name, which StatAt, IdentityOf and ReadFileAt then take as their folder and name.
 */
#include "files/folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace vendix {

namespace {

std::string ErrnoText(int error) { return std::system_category().message(error); }

// Retries only while openat is interrupted by a signal; any other failure returns -1 with errno
// left set. O_CLOEXEC keeps the descriptor out of programs started later.
int OpenRetrying(int folder, const char* name, int flags) {
  int fd;
  do fd = ::openat(folder, name, flags | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  // Without this check a self-move would close fd_ and then keep that closed number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

FileHandle OpenFolder(const std::filesystem::path& path, std::string& error) {
  // An empty path stands for the current folder; O_DIRECTORY makes anything but a folder fail.
  FileHandle folder(OpenRetrying(AT_FDCWD, path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY));
  if (!folder) error = ErrnoText(errno);
  return folder;
}

FolderWalk WalkToFolderOf(const FileHandle& root, const std::filesystem::path& file) {
  FolderWalk walk;
  if (file.has_root_path()) {
    walk.failure = FolderWalk::Failure::Outside;
    return walk;
  }
  std::vector<std::string> names;
  for (const std::filesystem::path& part : file) {
    // A ".." anywhere is refused, so the walk never climbs above root. Empty parts and "." are
    // skipped: "a/./b/" gives the names a and b, with b as the last name.
    if (part == "..") {
      walk.failure = FolderWalk::Failure::Outside;
      return walk;
    }
    if (!part.empty() && part != ".") names.push_back(part.string());
  }
  if (names.empty()) {
    walk.failure = FolderWalk::Failure::Missing;
    return walk;
  }
  walk.name = names.back();
  names.pop_back();
  // The walk's own descriptor for root, so the returned folder can be closed without closing root.
  walk.folder = FileHandle(OpenRetrying(root.get(), ".", O_RDONLY | O_DIRECTORY));
  for (const std::string& name : names) {
    if (!walk.folder) break;
    // With O_NOFOLLOW a link at this name fails instead of being entered.
    FileHandle next(OpenRetrying(walk.folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
    if (!next) {
      // errno is saved first because StatAt may overwrite it; the stat then sorts the failure into
      // Missing, Link, NotFolder or, for example on a permission error, Other.
      const int error = errno;
      const std::optional<struct stat> status = StatAt(walk.folder, name);
      walk.failure = !status                    ? FolderWalk::Failure::Missing
                     : S_ISLNK(status->st_mode) ? FolderWalk::Failure::Link
                     : !S_ISDIR(status->st_mode) ? FolderWalk::Failure::NotFolder
                                                 : FolderWalk::Failure::Other;
      walk.error = ErrnoText(error);
      walk.folder = FileHandle();
      return walk;
    }
    walk.folder = std::move(next);
  }
  // Only reopening root can get here invalid, since failures inside the loop return; errno still
  // comes from that open.
  if (!walk.folder) {
    walk.failure = FolderWalk::Failure::Other;
    walk.error = ErrnoText(errno);
  }
  return walk;
}

std::optional<struct stat> StatAt(const FileHandle& folder, const std::string& name) {
  struct stat status {};
  if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return status;
}

// Device and inode identify the file itself, whatever name it is reached by.
FileIdentity IdentityOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

std::optional<std::string> ReadFileAt(const FileHandle& folder, const std::string& name, const FileIdentity& expected,
                                      std::string& error) {
  // Not blocking: were a pipe swapped in, opening it would wait for a writer.
  const FileHandle file(OpenRetrying(folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
  struct stat status {};
  // ELOOP is what O_NOFOLLOW reports for a link; fstat checks the file actually opened, not the
  // name again.
  if (!file || ::fstat(file.get(), &status) != 0) {
    error = errno == ELOOP ? "it was replaced by a symbolic link" : ErrnoText(errno);
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode) || IdentityOf(status) != expected) {
    error = "it was replaced by another file";
    return std::nullopt;
  }
  // One byte more than its size: the read that finds the end needs no larger buffer.
  std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
  std::size_t size = 0;
  for (;;) {
    // A full buffer means the file may be longer than its size said. For size 10 the buffer is 11:
    // the first read returns 10, the next returns 0 with room left, so no resize happens.
    if (size == bytes.size()) bytes.resize(bytes.size() + 65536);  // it grew meanwhile
    const ssize_t got = ::read(file.get(), bytes.data() + size, bytes.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = ErrnoText(errno);
      return std::nullopt;
    }
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  // Trims the unread spare byte and any unused growth.
  bytes.resize(size);
  return bytes;
}

}  // namespace vendix
