/*
 * Replaces a file's contents so that readers see either the old bytes or the new ones. The new
 * bytes go to a temporary file beside it, take the old permission bits and are flushed, then a
 * rename puts them in place. On failure it returns false with the reason in `error`.
 */
#include "host/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vendix {

namespace {

// Saves may run on several threads at once: no strerror, whose buffer is shared.
std::string ErrnoText() { return std::system_category().message(errno); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool SaveFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  std::error_code ec;
  // canonical resolves symbolic links, so the target file is replaced rather than the link.
  const std::filesystem::path path = std::filesystem::canonical(file, ec);
  struct stat original {};
  if (ec || ::stat(path.c_str(), &original) != 0) {
    error = ec ? ec.message() : ErrnoText();
    return false;
  }
  const std::filesystem::path folder = path.parent_path();
  // The temporary file sits in the same folder so that the rename stays within one file system.
  // mkstemp fills in the XXXXXX.
  std::string temp = (folder / ("." + path.filename().string() + ".vendix-XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = ErrnoText();
    return false;
  }
  // The data is flushed before the rename, so the name never points at bytes that have not reached
  // the disk.
  bool ok = WriteAll(fd, bytes) && ::fchmod(fd, original.st_mode & 07777) == 0 && ::fsync(fd) == 0;
  if (!ok) error = ErrnoText();
  // A close failure is reported only when nothing failed before it, so the first error is kept.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = ErrnoText();
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = ErrnoText();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace vendix
