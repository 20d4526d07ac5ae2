#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace vendix::testing {

namespace {

// A request larger than this is not one of ours; the connection is dropped.
constexpr std::size_t kMaxRequest = 4 * 1024 * 1024;

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return std::string(text);
}

// The request held in `buffer` once it is complete.
std::optional<HttpRequest> ParseRequest(const std::string& buffer) {
  const std::size_t headEnd = buffer.find("\r\n\r\n");
  if (headEnd == std::string::npos) return std::nullopt;
  HttpRequest request;
  std::string_view head(buffer.data(), headEnd);
  std::size_t lineEnd = head.find("\r\n");
  const std::string_view requestLine = head.substr(0, lineEnd);
  const std::size_t sp1 = requestLine.find(' ');
  const std::size_t sp2 = requestLine.find(' ', sp1 + 1);
  // A request line without two spaces yields an empty request rather than nullopt, so the caller
  // answers and closes instead of waiting for more bytes.
  if (sp1 == std::string_view::npos || sp2 == std::string_view::npos) return HttpRequest{};
  request.method = requestLine.substr(0, sp1);
  request.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
  while (lineEnd != std::string_view::npos) {
    const std::size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string_view line = head.substr(start, lineEnd == std::string_view::npos ? head.npos : lineEnd - start);
    // Lines without a colon are skipped, and a repeated header name keeps its last value.
    if (const std::size_t colon = line.find(':'); colon != std::string_view::npos)
      request.headers[Lower(std::string(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
  }
  std::size_t length = 0;
  if (const auto it = request.headers.find("content-length"); it != request.headers.end())
    length = std::strtoull(it->second.c_str(), nullptr, 10);
  // The request is complete only when all the body bytes are in: a head ending at 100 with a
  // length of 10 needs 114 bytes buffered.
  if (buffer.size() < headEnd + 4 + length) return std::nullopt;
  request.body = buffer.substr(headEnd + 4, length);
  return request;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 303: return "See Other";
    case 404: return "Not Found";
    // Any other status is sent with the word Status as its reason.
    default: return "Status";
  }
}

void SendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a vanished peer into an error instead of SIGPIPE. On such an error, or on
    // a zero return, the rest is dropped.
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

std::string Serialize(const HttpResponse& response) {
  std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
  out += "Content-Type: " + response.contentType + "\r\n";
  out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  out += "Cache-Control: no-store\r\nConnection: close\r\n";
  if (!response.location.empty()) out += "Location: " + response.location + "\r\n";
  out += "\r\n";
  out += response.body;
  return out;
}

struct Connection {
  int fd;
  std::string buffer;
};

}  // namespace

std::string HttpRequest::Header(const std::string& lowerName) const {
  const auto it = headers.find(lowerName);
  return it == headers.end() ? std::string() : it->second;
}

LoopbackServer::LoopbackServer() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error_ = std::string("socket: ") + std::strerror(errno);
    return;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t size = sizeof address;
  // Port 0 lets the system choose the port, and getsockname then reads the chosen port back.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    error_ = std::string("bind/listen on 127.0.0.1: ") + std::strerror(errno);
    ::close(fd);
    return;
  }
  listenFd_ = fd;
  port_ = ntohs(address.sin_port);
}

LoopbackServer::~LoopbackServer() {
  if (listenFd_ >= 0) ::close(listenFd_);
}

bool LoopbackServer::Serve(std::chrono::steady_clock::time_point deadline, const Handler& handler) {
  if (!ok()) return false;
  std::vector<Connection> connections;
  bool finished = false;
  while (!finished) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    std::vector<pollfd> fds{{listenFd_, POLLIN, 0}};
    for (const Connection& c : connections) fds.push_back({c.fd, POLLIN, 0});
    // Waiting at most 200 ms at a time keeps the deadline checked often.
    const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(std::min<long long>(left.count(), 200)));
    // A poll error other than an interruption ends the run unfinished.
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    // Browsers open spare connections they may never use, so every socket is watched at once.
    for (std::size_t i = fds.size(); i-- > 1;) {
      if (fds[i].revents == 0) continue;
      Connection& c = connections[i - 1];
      char chunk[16384];
      const ssize_t n = ::recv(c.fd, chunk, sizeof chunk, 0);
      bool close = n <= 0;
      if (n > 0) {
        c.buffer.append(chunk, static_cast<std::size_t>(n));
        if (auto request = ParseRequest(c.buffer)) {
          // Once a request has set `finished`, later complete requests in the same round are
          // closed without an answer.
          if (!finished) SendAll(c.fd, Serialize(handler(*request, finished)));
          close = true;
        } else if (c.buffer.size() > kMaxRequest) {
          close = true;
        }
      }
      if (close) {
        ::close(c.fd);
        connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i - 1));
      }
    }
    if (fds[0].revents & POLLIN) {
      while (true) {
        // The listening socket is non-blocking, so accept4 takes every waiting connection and then
        // fails, which ends the loop.
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) break;
        connections.push_back({fd, {}});
      }
    }
  }
  for (const Connection& c : connections) ::close(c.fd);
  return finished;
}

}  // namespace vendix::testing
