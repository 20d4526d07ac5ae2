#include "files/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <random>
#include <system_error>
#include <vector>

#include "files/write_all.h"

namespace vendix {

namespace {

// ".page.html.vendix-save-k3x9q2": hidden, never a page's extension, and telling whose it is.
constexpr std::string_view kTemporaryMark = ".vendix-save-";
constexpr std::string_view kTagLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTagSize = 6;

// Saves may run on several threads at once: no strerror, whose buffer is shared.
std::string ErrnoText() { return std::system_category().message(errno); }

// The name of `name`'s temporaries without their tag.
std::string TemporaryPrefix(std::string_view name) { return "." + std::string(name) + std::string(kTemporaryMark); }

bool IsTag(std::string_view tag) {
  return tag.size() == kTagSize && tag.find_first_not_of(kTagLetters) == std::string_view::npos;
}

bool IsTemporaryOf(std::string_view fileName, std::string_view name) {
  const std::string prefix = TemporaryPrefix(name);
  return fileName.starts_with(prefix) && IsTag(fileName.substr(prefix.size()));
}

// A temporary of a name no one else uses, created with `mode` (the umask applies); an invalid
// handle with errno set when none could be made.
FileHandle CreateTemporary(const FileHandle& folder, const std::string& name, mode_t mode, std::string& temp) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TemporaryPrefix(name);
    for (std::size_t i = 0; i < kTagSize; ++i) temp += kTagLetters[random() % kTagLetters.size()];
    int fd;
    do fd = ::openat(folder.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != EEXIST) return FileHandle(fd);
  }
  return FileHandle();
}

// What a crash left of earlier saves of `name`: only regular files of this user by our naming.
void RemoveStaleTemporaries(const FileHandle& folder, const std::string& name) {
  const int fd = ::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(fd), &::closedir);
  if (!listing) {
    ::close(fd);
    return;
  }
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(listing.get()))
    if (IsTemporaryOf(entry->d_name, name)) stale.emplace_back(entry->d_name);
  for (const std::string& temp : stale) {
    const std::optional<struct stat> status = StatAt(folder, temp);
    if (status && S_ISREG(status->st_mode) && status->st_uid == ::geteuid()) ::unlinkat(folder.get(), temp.c_str(), 0);
  }
}

std::optional<std::string> WhyReplaced(const FileHandle& folder, const std::string& name, const FileIdentity& expected) {
  const std::optional<struct stat> status = StatAt(folder, name);
  if (!status) return "it was removed since it was read";
  if (S_ISLNK(status->st_mode)) return "it was replaced by a symbolic link since it was read";
  if (!S_ISREG(status->st_mode) || IdentityOf(*status) != expected) return "it was replaced since it was read";
  return std::nullopt;
}

}  // namespace

bool IsSaveTemporary(std::string_view fileName) {
  if (fileName.size() < 2 + kTemporaryMark.size() + kTagSize || !fileName.starts_with('.')) return false;
  const std::string_view front = fileName.substr(0, fileName.size() - kTagSize);
  return front.ends_with(kTemporaryMark) && IsTag(fileName.substr(front.size()));
}

bool SaveFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  std::filesystem::path path = file;
  struct stat original {};
  if (::stat(file.c_str(), &original) == 0) {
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
  const FileHandle folder = OpenFolder(path.has_parent_path() ? path.parent_path() : ".", error);
  return folder && SaveFileAtomicallyIn(folder, path.filename().string(), bytes, error);
}

bool SaveFileAtomicallyIn(const FileHandle& folder, const std::string& name, std::string_view bytes,
                          std::string& error, const std::optional<FileIdentity>& expected) {
  if (expected) {
    if (auto why = WhyReplaced(folder, name, *expected)) {
      error = std::move(*why);
      return false;
    }
  }
  const std::optional<struct stat> original = StatAt(folder, name);
  if (!original && errno != ENOENT) {
    error = ErrnoText();
    return false;
  }
  // A link in the way is replaced like a missing file: its mode says nothing of the page's.
  const bool keepMode = original && S_ISREG(original->st_mode);
  RemoveStaleTemporaries(folder, name);
  std::string temp;
  FileHandle file = CreateTemporary(folder, name, keepMode ? 0600 : 0666, temp);
  if (!file) {
    error = ErrnoText();
    return false;
  }
  // The mode before the first byte: a page only its owner may read is never readable by others.
  bool ok = (!keepMode || ::fchmod(file.get(), original->st_mode & 07777) == 0) && WriteAll(file.get(), bytes) &&
            ::fsync(file.get()) == 0;
  if (!ok) error = ErrnoText();
  if (::close(file.release()) != 0 && ok) {
    ok = false;
    error = ErrnoText();
  }
  if (ok && expected) {
    if (auto why = WhyReplaced(folder, name, *expected)) {
      ok = false;
      error = std::move(*why);
    }
  }
  if (ok && ::renameat(folder.get(), temp.c_str(), folder.get(), name.c_str()) != 0) {
    ok = false;
    error = ErrnoText();
  }
  if (!ok) {
    ::unlinkat(folder.get(), temp.c_str(), 0);
    return false;
  }
  ::fsync(folder.get());  // the rename itself reaches the disk with the folder
  return true;
}

}  // namespace vendix
