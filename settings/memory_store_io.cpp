/*
 * Backs the FileSystem and LockService interfaces for tests, using a map from path to bytes and a
 * set of held lock paths. Every Put gives the file a fresh version number, and Stat reports it as
 * the stamp's inode, so rewriting a file at the same size still changes its stamp. This holds
 * whether Put comes from a test, Replace or CreateNew. While non-empty, failReads makes reads fail
 * and failWrites makes writes fail; Read goes through Stat, so failReads covers both. A lock stays
 * held until its Held object is destroyed.
 */
#include "settings/memory_store_io.h"

namespace vendix {

void MemoryFileSystem::Put(const std::filesystem::path& file, std::string bytes) {
  // nextVersion_ starts at 1 and only grows, so putting a, then b, then a again gives a the
  // versions 1 and then 3.
  files_[file] = {std::move(bytes), nextVersion_++};
}

std::optional<std::string> MemoryFileSystem::Get(const std::filesystem::path& file) const {
  const auto it = files_.find(file);
  if (it == files_.end()) return std::nullopt;
  return it->second.bytes;
}

std::vector<std::filesystem::path> MemoryFileSystem::Files() const {
  std::vector<std::filesystem::path> paths;
  for (const auto& [path, file] : files_) paths.push_back(path);
  return paths;
}

FileStat MemoryFileSystem::Stat(const std::filesystem::path& file) {
  if (!failReads.empty()) return {FileState::Failed, {}, failReads};
  const auto it = files_.find(file);
  if (it == files_.end()) return {FileState::Missing, {}, {}};
  FileStamp stamp;
  stamp.inode = it->second.version;
  stamp.size = it->second.bytes.size();
  return {FileState::Present, stamp, {}};
}

FileData MemoryFileSystem::Read(const std::filesystem::path& file) {
  const FileStat stat = Stat(file);
  FileData data{stat.state, stat.stamp, {}, stat.error};
  // at() finds the file here, because Present comes only from Stat having found it just before.
  if (stat.state == FileState::Present) data.bytes = files_.at(file).bytes;
  return data;
}

StoreStatus MemoryFileSystem::Replace(const std::filesystem::path& file, std::string_view bytes) {
  if (!failWrites.empty()) return StoreStatus::Failed(failWrites);
  Put(file, std::string(bytes));
  ++replaceCount;
  return StoreStatus::Ok();
}

NewFileResult MemoryFileSystem::CreateNew(const std::filesystem::path& file, std::string_view bytes,
                                          std::string& error) {
  if (!failWrites.empty()) {
    error = failWrites;
    return NewFileResult::Failed;
  }
  // An existing file is reported as Exists and keeps its bytes and version.
  if (files_.count(file)) return NewFileResult::Exists;
  Put(file, std::string(bytes));
  return NewFileResult::Created;
}

// Only direct children match, because the parent path must equal the folder exactly; names come
// back in path order.
std::vector<std::string> MemoryFileSystem::List(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& [path, file] : files_)
    if (path.parent_path() == folder) names.push_back(path.filename().string());
  return names;
}

StoreStatus MemoryFileSystem::CreateFolders(const std::filesystem::path&) { return StoreStatus::Ok(); }

class MemoryLockService::Held final : public HeldLock {
 public:
  Held(std::set<std::filesystem::path>& held, std::filesystem::path file) : held_(held), file_(std::move(file)) {}
  // Erasing the path releases the lock; held_ refers to the service's set, so the service must
  // outlive every Held it hands out.
  ~Held() override { held_.erase(file_); }

 private:
  std::set<std::filesystem::path>& held_;
  std::filesystem::path file_;
};

LockResult MemoryLockService::Acquire(const std::filesystem::path& lockFile) {
  // insert returns false for a path already in the set, so a second Acquire fails at once instead
  // of waiting.
  if (!held_.insert(lockFile).second) return {nullptr, "lock " + lockFile.string() + " is already held"};
  return {std::make_unique<Held>(held_, lockFile), {}};
}

}  // namespace vendix
