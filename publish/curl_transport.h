#pragma once
// Publishing to a server over SFTP, FTP with explicit TLS, or plain FTP, through libcurl. One easy
// handle serves the whole run, so its connection (and for FTPS the control connection's TLS
// session, which the data connections resume) is reused from one file to the next.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "publish/destination.h"
#include "publish/open_transport.h"
#include "publish/transport.h"

namespace vendix::publish {

struct CurlOptions {
  /// Certificates to trust for FTPS beyond the system's, e.g. a server's own self-signed one.
  std::optional<std::filesystem::path> certificateAuthority;
  long connectTimeoutSeconds = 15;
};

class CurlTransport final : public Transport {
 public:
  CurlTransport(Destination destination, Credentials credentials, CurlOptions options = {});
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  TransportResult Connect() override;
  TransportResult MakeFolder(const std::string& folder) override;
  TransportResult Upload(const std::string& path, std::string_view bytes) override;
  TransportResult Size(const std::string& path, std::uint64_t& size) override;
  TransportResult Rename(const std::string& from, const std::string& to) override;
  TransportResult Delete(const std::string& path) override;
  TransportResult List(const std::string& folder, std::vector<RemoteEntry>& entries) override;
  void Close() override;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

/// The size, kind and name of each line of a Unix-style listing ("-rw-r--r-- 1 u g 12 Dec 1 10:00
/// name"); lines of another shape are skipped.
std::vector<RemoteEntry> ParseListing(std::string_view listing);

/// "SHA256:..." of a host key's bytes, as ssh-keygen -l prints it.
std::string HostKeyFingerprint(std::string_view key);

}  // namespace vendix::publish
