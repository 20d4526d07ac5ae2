#pragma once
// How a publish reaches the server: a few operations on paths relative to the destination's
// folder ("" is the folder itself, "/" between names). Each says what went wrong in a kind the
// publish can act on (retry, stop, go on with the next file) and words the user reads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vendix::publish {

enum class Failure {
  None,
  HostKeyUnknown,
  HostKeyChanged,
  LoginRefused,
  NoPermission,
  DiskFull,
  ConnectionLost,  ///< worth a retry after a pause
  NotFound,
  Other,
};

struct TransportResult {
  Failure failure = Failure::None;
  std::string detail;  ///< the server's or the system's own words, when there are any
  bool ok() const { return failure == Failure::None; }
};

/// "no permission to write: DETAIL" and the like.
std::string Describe(const TransportResult& result);

/// A failure after which no later operation of the run can succeed either.
bool EndsTheRun(Failure failure);

struct RemoteEntry {
  std::string name;
  std::uint64_t size = 0;
  bool folder = false;
};

class Transport {
 public:
  virtual ~Transport() = default;
  virtual TransportResult Connect() = 0;
  /// Makes one folder whose parent exists; a folder already there is fine.
  virtual TransportResult MakeFolder(const std::string& folder) = 0;
  /// Writes `bytes` as the file `path`, replacing one there.
  virtual TransportResult Upload(const std::string& path, std::string_view bytes) = 0;
  /// NotFound when there is no such file.
  virtual TransportResult Size(const std::string& path, std::uint64_t& size) = 0;
  /// Renames `from` over `to`, replacing the file there in one step.
  virtual TransportResult Rename(const std::string& from, const std::string& to) = 0;
  /// NotFound when there is no such file.
  virtual TransportResult Delete(const std::string& path) = 0;
  virtual TransportResult List(const std::string& folder, std::vector<RemoteEntry>& entries) = 0;
  virtual void Close() = 0;
};

}  // namespace vendix::publish
