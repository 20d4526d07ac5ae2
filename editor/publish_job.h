#pragma once
// The work of File > Publish Site... that runs off the GUI thread: the site check and the plan,
// a test of the connection, and the publish itself.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "publish/destination.h"
#include "publish/manifest.h"
#include "publish/open_transport.h"
#include "publish/publish_plan.h"
#include "publish/publisher.h"

namespace vendix::editor {

/// Makes the transport for a destination; tests stand in for the servers.
using TransportOpener = std::function<std::unique_ptr<publish::Transport>(
    const publish::Destination&, const publish::Credentials&, std::string& error)>;

struct PublishPreparation {
  std::vector<std::string> problems;  ///< the site check's, "PAGE:LINE:COL: problem"
  std::vector<std::string> skipped;   ///< pages neither checked nor sent, with why
  std::vector<std::string> warnings;  ///< lines of the manifest that could not be read
  publish::PublishPlan plan;
  publish::Manifest manifest;
  std::filesystem::path manifestFile;
  std::string error;  ///< nothing can be planned
};

/// Checks `site` and plans its publish to `destination` against the manifest kept under `stateFolder`.
PublishPreparation PreparePublish(const std::filesystem::path& site, const publish::Destination& destination,
                                  const publish::PublishOptions& options, const std::filesystem::path& stateFolder);

struct ConnectionTest {
  publish::TransportResult result;
  std::size_t entries = 0;  ///< in the remote folder
  std::string error;        ///< no transport for the protocol
};

/// Connects and lists the destination's folder.
ConnectionTest TestConnection(const TransportOpener& opener, const publish::Destination& destination,
                              const publish::Credentials& credentials);

struct PublishRun {
  publish::TransportResult connected;
  publish::PublishReport report;
  std::string error;  ///< no transport for the protocol
};

/// Connects and carries out the prepared plan, saving the manifest after each file.
PublishRun RunPublish(const std::filesystem::path& site, PublishPreparation preparation, const TransportOpener& opener,
                      const publish::Destination& destination, const publish::Credentials& credentials,
                      publish::PublishHooks hooks);

/// The "SHA256:..." fingerprint a host key failure names, or "" when it names none.
std::string FingerprintIn(const std::string& detail);

}  // namespace vendix::editor
