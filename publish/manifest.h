#pragma once
// What was published to one destination, kept per user so the next publish sends only what changed
// and an interrupted one goes on where it stopped.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendix::publish {

struct RemoteCopy {
  std::string sha256;
  std::uint64_t size = 0;
  bool operator==(const RemoteCopy&) const = default;
};

struct Manifest {
  std::string destination;                     ///< the destination's key, never a password
  std::map<std::string, RemoteCopy> published;  ///< by site-relative path: what the server holds
  /// Uploaded under their temporary names, their size checked, waiting for their rename.
  std::map<std::string, RemoteCopy> pending;
};

std::string FormatManifest(const Manifest& manifest);

/// The manifest of a file's text; lines it cannot read are skipped, each named in `warnings`.
Manifest ParseManifest(std::string_view text, std::vector<std::string>& warnings);

/// $XDG_STATE_HOME (when absolute; else $HOME/.local/state) / Vendix / publish.
std::filesystem::path PublishStateFolder(const char* xdgStateHome, const char* home);

/// The one file in `stateFolder` that keeps the manifest of the destination `key`.
std::filesystem::path ManifestFile(const std::filesystem::path& stateFolder, std::string_view key);

/// The manifest kept in `file`: an empty one for `key` when there is none yet. nullopt, with the
/// reason in `error`, when it cannot be read or belongs to another destination.
std::optional<Manifest> LoadManifest(const std::filesystem::path& file, std::string_view key,
                                     std::vector<std::string>& warnings, std::string& error);

/// Replaces `file` atomically, making its folder; false with the reason in `error`.
bool SaveManifest(const std::filesystem::path& file, const Manifest& manifest, std::string& error);

}  // namespace vendix::publish
