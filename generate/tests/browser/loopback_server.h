#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the browser tests. It runs on the calling thread until
// its handler ends the run or the time is up, so nothing of it outlives a test.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace vendix::testing {

struct HttpRequest {
  std::string method;
  std::string target;  ///< path and query as sent
  std::map<std::string, std::string> headers;  ///< names in lower case
  std::string body;

  /// The header's value, or an empty text.
  std::string Header(const std::string& lowerName) const;
};

struct HttpResponse {
  int status = 200;
  std::string contentType = "text/html; charset=utf-8";
  std::string location;  ///< sent as Location when not empty
  std::string body;
};

class LoopbackServer {
 public:
  /// Listens on 127.0.0.1 at a port the system picks; `error()` says why when it could not.
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  bool ok() const { return listenFd_ >= 0; }
  const std::string& error() const { return error_; }
  std::uint16_t port() const { return port_; }

  using Handler = std::function<HttpResponse(const HttpRequest&, bool& finished)>;
  /// Answers requests until the handler sets `finished` or `deadline` passes; true when finished.
  bool Serve(std::chrono::steady_clock::time_point deadline, const Handler& handler);

 private:
  int listenFd_ = -1;
  std::uint16_t port_ = 0;
  std::string error_;
};

}  // namespace vendix::testing
