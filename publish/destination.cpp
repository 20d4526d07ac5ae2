/*
 * Turns a publishing address into a Destination, and a Destination back into a key that holds no
 * password. ParseDestination reads the address from left to right: the scheme, then the path after
 * the first slash (percent-decoded), then, for the network schemes, the user before the last '@',
 * the host (in brackets for IPv6) and an optional port. Any failure returns a message in place of
 * a Destination. Key fills in the protocol's default port, so addresses that differ only by
 * writing out that default port share one key.
 */
#include "publish/destination.h"

#include <charconv>

#include "model/ascii_text.h"

namespace vendix::publish {

namespace {

// 0 for "file", which has no port.
int DefaultPort(std::string_view scheme) {
  if (scheme == "sftp") return 22;
  if (scheme == "ftp" || scheme == "ftps") return 21;
  return 0;
}

// Returns nullopt when a '%' is not followed by two hex digits, e.g. "%4" at the end or "%zz";
// "%20" becomes a space.
std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    if (i + 2 >= text.size() || HexDigit(text[i + 1]) < 0 || HexDigit(text[i + 2]) < 0) return std::nullopt;
    decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
    i += 2;
  }
  return decoded;
}

}  // namespace

std::string Destination::Key() const {
  if (scheme == "file") return "file://" + path;
  std::string key = scheme + "://";
  if (!user.empty()) key += user + "@";
  key += host + ":" + std::to_string(port == 0 ? DefaultPort(scheme) : port) + path;
  return key;
}

std::variant<Destination, std::string> ParseDestination(std::string_view address) {
  const std::size_t schemeEnd = address.find("://");
  if (schemeEnd == std::string_view::npos)
    return "'" + std::string(address) + "' is no address: write sftp://user@host/folder, ftps://, ftp:// or file:///folder";
  Destination d;
  // The scheme is matched without regard to case: "SFTP" becomes "sftp".
  for (char c : address.substr(0, schemeEnd)) d.scheme += AsciiLower(c);
  if (d.scheme != "sftp" && d.scheme != "ftps" && d.scheme != "ftp" && d.scheme != "file")
    return "'" + d.scheme + "' is not a protocol to publish with: sftp, ftps, ftp or file";
  std::string_view rest = address.substr(schemeEnd + 3);
  const std::size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  // With no slash after the authority, the path is "/".
  const std::optional<std::string> path = PercentDecoded(slash == std::string_view::npos ? "/" : rest.substr(slash));
  if (!path) return "'" + std::string(address) + "' holds a % not followed by two hex digits";
  d.path = *path;
  // Checked after decoding, since "%00" yields a NUL.
  if (d.path.find(std::string_view("\0", 1)) != std::string::npos) return "a folder name may not hold a NUL byte";
  if (d.scheme == "file") {
    if (!authority.empty() && authority != "localhost") return "a file:// address names no host: file:///folder";
    return d;
  }
  // The last '@' splits, so "a@b@host" gives user "a@b"; the ':' check runs on the raw text,
  // before the user is decoded.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    std::string_view user = authority.substr(0, at);
    if (user.find(':') != std::string_view::npos)
      return "no password in the address, please: it would stay in the shell's history (use --password-file)";
    const std::optional<std::string> decoded = PercentDecoded(user);
    if (!decoded || decoded->empty()) return "'" + std::string(address) + "' names an empty or odd user";
    d.user = *decoded;
    authority.remove_prefix(at + 1);
  }
  std::string_view host = authority;
  // The brackets stay in the host: "me@[::1]:2222" gives host "[::1]" and port 2222.
  if (authority.starts_with('[')) {  // [::1]:2222
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return "'" + std::string(address) + "' has an unclosed [";
    host = authority.substr(0, close + 1);
    authority.remove_prefix(close + 1);
  } else {
    host = authority.substr(0, authority.find(':'));
    authority.remove_prefix(host.size());
  }
  if (host.empty() || host == "[]") return "'" + std::string(address) + "' names no host";
  d.host = std::string(host);
  if (!authority.empty()) {
    if (authority.front() != ':') return "'" + std::string(address) + "' has an odd host";
    const std::string_view port = authority.substr(1);
    // Everything after the ':' must be digits within range, so ":22x", ":" and ":0" are all
    // refused.
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), d.port);
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || d.port < 1 || d.port > 65535)
      return "'" + std::string(port) + "' is no port: a number from 1 to 65535";
  }
  return d;
}

}  // namespace vendix::publish
