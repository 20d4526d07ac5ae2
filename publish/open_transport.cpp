#include "publish/open_transport.h"

#include "publish/local_transport.h"

namespace vendix::publish {

std::unique_ptr<Transport> OpenTransport(const Destination& destination, const Credentials&, std::string& error) {
  if (destination.scheme == "file") return std::make_unique<LocalTransport>(destination.path);
  error = "sending over " + destination.scheme + ":// is not in this build yet (--dry-run lists what would be sent)";
  return nullptr;
}

}  // namespace vendix::publish
