/*
 * Each call works on root_ joined with a site-relative path. Connect only checks that the root is
 * a folder, and Close has nothing to release.
 */
#pragma once
// Publishing into a folder on this machine (file:///path): a mounted share, or a test's folder.
#include <filesystem>

#include "publish/transport.h"

namespace vendix::publish {

class LocalTransport final : public Transport {
 public:
  explicit LocalTransport(std::filesystem::path root) : root_(std::move(root)) {}

  TransportResult Connect() override;
  TransportResult MakeFolder(const std::string& folder) override;
  TransportResult Upload(const std::string& path, std::string_view bytes) override;
  TransportResult Size(const std::string& path, std::uint64_t& size) override;
  TransportResult Rename(const std::string& from, const std::string& to) override;
  TransportResult Delete(const std::string& path) override;
  TransportResult List(const std::string& folder, std::vector<RemoteEntry>& entries) override;
  void Close() override {}

 private:
  // An empty path names the root itself.
  std::filesystem::path At(const std::string& path) const { return path.empty() ? root_ : root_ / path; }
  std::filesystem::path root_;
};

}  // namespace vendix::publish
