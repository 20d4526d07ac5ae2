#pragma once
// Files reached through a folder held open: a path under it is walked one name at a time and no
// symbolic link is followed, so a link swapped in while a command works is refused, not followed.
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace vendix {

/// An open file descriptor, closed with its owner.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  int get() const { return fd_; }
  /// The descriptor, no longer closed by this handle.
  int release() { return std::exchange(fd_, -1); }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

/// Which file a name led to, to notice that it was replaced since.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

/// The folder `path`; a link to it is followed, as it is the folder the user named. An invalid
/// handle, with the reason in `error`, when it cannot be opened.
FileHandle OpenFolder(const std::filesystem::path& path, std::string& error);

/// What a walk under a folder found.
struct FolderWalk {
  enum class Failure { None, Missing, Link, NotFolder, Outside, Other };
  FileHandle folder;  ///< the folder holding the last name
  std::string name;   ///< the last name
  Failure failure = Failure::None;
  std::string error;  ///< the system's reason, for Other
};

/// Enters every folder of the relative path `file` under `root` but its last name, each one only
/// as a real folder: a link on the way fails with Link, an absolute path or ".." with Outside.
FolderWalk WalkToFolderOf(const FileHandle& root, const std::filesystem::path& file);

/// The name `name` in `folder` itself, a link not followed; nullopt when there is none.
std::optional<struct stat> StatAt(const FileHandle& folder, const std::string& name);

/// The identity of what `status` describes.
FileIdentity IdentityOf(const struct stat& status);

/// The whole of the regular file `name` in `folder`, which must still be the file `expected`;
/// nullopt with the reason in `error` otherwise. A link is not followed.
std::optional<std::string> ReadFileAt(const FileHandle& folder, const std::string& name, const FileIdentity& expected,
                                      std::string& error);

}  // namespace vendix
