/*
 * Turns a transport result into the words the user reads and sorts failures into those that stop
 * the whole publish run and those that leave later operations a chance.
 */
#include "publish/transport.h"

namespace vendix::publish {

std::string Describe(const TransportResult& result) {
  std::string words;
  switch (result.failure) {
    case Failure::None: return "done";
    case Failure::HostKeyUnknown: words = "the server's host key is unknown"; break;
    case Failure::HostKeyChanged: words = "the server's host key has changed: refused, as another machine may pose as the server"; break;
    case Failure::LoginRefused: words = "the login was refused"; break;
    case Failure::NoPermission: words = "no permission"; break;
    case Failure::DiskFull: words = "the server's disk is full"; break;
    case Failure::ConnectionLost: words = "the connection was lost"; break;
    case Failure::NotFound: words = "not found"; break;
    case Failure::Other: words = "failed"; break;
  }
  // The server's or system's own detail, when there is one, follows in parentheses, e.g. "the
  // login was refused (bad password)"; an empty detail leaves the bare words.
  return result.detail.empty() ? words : words + " (" + result.detail + ")";
}

// Host-key failures, a refused login, a full disk and a lost connection end the run; NoPermission,
// NotFound, Other and None return false.
bool EndsTheRun(Failure failure) {
  return failure == Failure::HostKeyUnknown || failure == Failure::HostKeyChanged ||
         failure == Failure::LoginRefused || failure == Failure::DiskFull || failure == Failure::ConnectionLost;
}

}  // namespace vendix::publish
