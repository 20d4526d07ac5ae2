#include "publish/open_transport.h"

#include "publish/curl_transport.h"
#include "publish/local_transport.h"

namespace vendix::publish {

std::unique_ptr<Transport> OpenTransport(const Destination& destination, const Credentials& credentials,
                                         std::string& error) {
  // Only the decoded path is used, as the root folder.
  if (destination.scheme == "file") return std::make_unique<LocalTransport>(destination.path);
  if (destination.scheme == "sftp" || destination.scheme == "ftps" || destination.scheme == "ftp")
    return std::make_unique<CurlTransport>(destination, credentials);
  error = "sending over " + destination.scheme + ":// is not in this build";
  return nullptr;
}

}  // namespace vendix::publish
