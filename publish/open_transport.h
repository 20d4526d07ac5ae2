#pragma once
// The transport a destination's protocol takes.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "publish/destination.h"
#include "publish/transport.h"

namespace vendix::publish {

/// How to sign in and whom to trust; a password is held only here, never written anywhere.
struct Credentials {
  std::optional<std::filesystem::path> identity;    ///< a private key file, else the agent's keys
  std::optional<std::filesystem::path> knownHosts;  ///< else ~/.ssh/known_hosts
  bool acceptNewHostKey = false;                    ///< trust a host key seen for the first time
  std::optional<std::string> password;
};

/// The transport for `destination`, not yet connected; nullptr with the reason in `error` when
/// this build cannot send that way.
std::unique_ptr<Transport> OpenTransport(const Destination& destination, const Credentials& credentials,
                                         std::string& error);

}  // namespace vendix::publish
