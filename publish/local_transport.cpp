/*
 * Carries out each transport operation directly on the local file system beneath a root folder, so
 * a folder can stand in for a server. System and filesystem errors are mapped to the shared
 * Failure kinds, with strerror's text as the message.
 */
#include "publish/local_transport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/folder.h"
#include "files/write_all.h"

namespace vendix::publish {

namespace fs = std::filesystem;

namespace {

// Permission, read-only, disk-full and quota errors, and a missing path, get their own kinds; any
// other error is Other.
TransportResult FromErrno(int error) {
  Failure failure = Failure::Other;
  if (error == EACCES || error == EPERM || error == EROFS) failure = Failure::NoPermission;
  else if (error == ENOSPC || error == EDQUOT) failure = Failure::DiskFull;
  else if (error == ENOENT) failure = Failure::NotFound;
  return {failure, std::strerror(error)};
}

// The code's value is read as an errno number; no error gives an empty, successful result.
TransportResult FromCode(const std::error_code& ec) { return ec ? FromErrno(ec.value()) : TransportResult{}; }

}  // namespace

TransportResult LocalTransport::Connect() {
  std::error_code ec;
  if (!fs::is_directory(root_, ec))
    return {Failure::NotFound, "'" + root_.string() + "' is no folder"};
  return {};
}

TransportResult LocalTransport::MakeFolder(const std::string& folder) {
  std::error_code ec;
  // A folder that already exists counts as made; a file already at that path yields ENOTDIR, which
  // is reported as Other.
  if (fs::create_directory(At(folder), ec) || fs::is_directory(At(folder))) return {};
  return FromCode(ec ? ec : std::make_error_code(std::errc::not_a_directory));
}

TransportResult LocalTransport::Upload(const std::string& path, std::string_view bytes) {
  // Any existing file is truncated, so a re-upload replaces it whole.
  FileHandle file(::open(At(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!file) return FromErrno(errno);
  if (!WriteAll(file.get(), bytes)) return FromErrno(errno);
  // release hands the descriptor over so it is closed only once, here, where a failing close is
  // reported.
  if (::close(file.release()) != 0) return FromErrno(errno);
  return {};
}

TransportResult LocalTransport::Size(const std::string& path, std::uint64_t& size) {
  std::error_code ec;
  // On failure, size is set to (uintmax_t)-1 and the error is returned.
  size = fs::file_size(At(path), ec);
  return FromCode(ec);
}

TransportResult LocalTransport::Rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(At(from), At(to), ec);
  return FromCode(ec);
}

TransportResult LocalTransport::Delete(const std::string& path) {
  std::error_code ec;
  if (fs::remove(At(path), ec)) return {};
  // remove returns false with no error when nothing was there, which is reported as NotFound.
  return ec ? FromCode(ec) : TransportResult{Failure::NotFound, {}};
}

TransportResult LocalTransport::List(const std::string& folder, std::vector<RemoteEntry>& entries) {
  std::error_code ec;
  // Entries are appended to what the caller passed in; the first iteration error stops the walk
  // and is returned, and the entries already added stay.
  for (fs::directory_iterator it(At(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code sizeEc;
    const bool isFolder = it->is_directory(sizeEc);
    const std::uint64_t size = isFolder ? 0 : it->file_size(sizeEc);
    // A folder, or a file whose size cannot be read, gets size 0.
    entries.push_back({it->path().filename().string(), sizeEc ? 0 : size, isFolder});
  }
  return FromCode(ec);
}

}  // namespace vendix::publish
