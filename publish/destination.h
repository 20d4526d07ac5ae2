#pragma once
// Where a site is published: sftp://user@host[:port]/path, ftps://..., ftp://..., or file:///path
// for a folder on this machine.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vendix::publish {

struct Destination {
  std::string scheme;  ///< "sftp", "ftps", "ftp" or "file"
  std::string user;    ///< empty when the address names none
  std::string host;    ///< empty for file
  int port = 0;        ///< 0: the protocol's own
  std::string path;    ///< the folder on the server ("/" when none), %XX decoded

  /// The destination without a password, one per remote folder: "sftp://user@host:22/www".
  std::string Key() const;
};

/// The destination an address names, or why it names none. A password in the address is
/// refused, as it would stay in the shell's history.
std::variant<Destination, std::string> ParseDestination(std::string_view address);

}  // namespace vendix::publish
