#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

#include "files/write_all.h"

namespace vendix {

namespace {

// Saves may run on several threads at once: no strerror, whose buffer is shared.
std::string ErrnoText() { return std::system_category().message(errno); }

// A temporary file of a name no one else uses, created with 0666 so that the umask applies to a
// new file; -1 with errno set when none could be made.
int CreateTemporary(const std::filesystem::path& folder, const std::string& name, std::string& temp) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = (folder / ("." + name + ".vendix-" + std::to_string(random() % 1000000000))).string();
    int fd;
    do fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool SaveFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  std::filesystem::path path = file;
  struct stat original {};
  const bool exists = ::stat(file.c_str(), &original) == 0;
  if (exists) {
    std::error_code ec;
    path = std::filesystem::canonical(file, ec);  // a link keeps pointing at the file it leads to
    if (ec) {
      error = ec.message();
      return false;
    }
  } else if (errno != ENOENT) {
    error = ErrnoText();
    return false;
  }
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::string temp;
  const int fd = CreateTemporary(folder, path.filename().string(), temp);
  if (fd < 0) {
    error = ErrnoText();
    return false;
  }
  bool ok = WriteAll(fd, bytes) && (!exists || ::fchmod(fd, original.st_mode & 07777) == 0) && ::fsync(fd) == 0;
  if (!ok) error = ErrnoText();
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
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace vendix
