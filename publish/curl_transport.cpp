/*
 * Publishes files to an SFTP, FTP or FTPS server through libcurl. One private State keeps a single
 * easy handle and a single multi handle, so the login and the TLS sessions carry over from one
 * call to the next. Each public method builds a Request: either a folder request that may run
 * server commands, or a file request that uploads bytes or asks for a size. State::Perform then
 * resets the handle's options, drives the transfer with a short poll of its own, and turns the
 * outcome into a TransportResult. Host keys are checked against a known_hosts file and reported as
 * SHA256 fingerprints. A failure that loses the connection drops both handles, so the next call
 * connects again.
 */
#include "publish/curl_transport.h"

#include <curl/curl.h>

#include <cstdlib>
#include <mutex>

#include "publish/sha256.h"

namespace vendix::publish {

namespace {

// curl_global_init has to run before the first easy handle is made; std::call_once makes every
// later call do nothing.
void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// These deleters let unique_ptr free each libcurl object with its matching cleanup call.
struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;

struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

// Uses the standard alphabet and adds no '=' padding. Each byte shifts 8 bits in, and every
// complete 6 bits gives one digit. Bits above the ones still pending shift out of the 32-bit word
// without harm, because the mask only reads the low ones. Example: a 32-byte digest is 256 bits,
// which gives 42 digits and leaves 4 bits.
std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  std::uint32_t bits = 0;
  int count = 0;
  for (unsigned char byte : bytes) {
    bits = (bits << 8) | byte;
    count += 8;
    while (count >= 6) {
      count -= 6;
      text += kDigits[(bits >> count) & 0x3f];
    }
  }
  // Leftover bits are shifted up to fill one last digit, with zeros below them. For the 4 bits
  // left over from 32 bytes, this makes the 43rd digit.
  if (count > 0) text += kDigits[(bits << (6 - count)) & 0x3f];
  return text;  // unpadded, as ssh-keygen prints fingerprints
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A path inside a double-quoted argument of an SFTP command.
std::string Quoted(const std::string& path) {
  // A quote or backslash in the path gets a backslash before it, so the path stays one argument.
  // For example, a"b becomes "a\"b".
  std::string quoted = "\"";
  for (char c : path) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// Write callback for libcurl. It must return the full count, because any smaller value makes
// libcurl abort the transfer.
size_t CollectBytes(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

// The bytes still to be uploaded. The memory they point at must stay alive until the transfer
// ends.
struct Reading {
  std::string_view bytes;
};

// Copies as much as fits in libcurl's buffer and consumes it from the view. Once the view is empty
// it returns 0, which tells libcurl the upload is complete.
size_t ReadBytes(char* buffer, size_t size, size_t count, void* source) {
  Reading& reading = *static_cast<Reading*>(source);
  const size_t n = std::min(size * count, reading.bytes.size());
  reading.bytes.copy(buffer, n);
  reading.bytes.remove_prefix(n);
  return n;
}

}  // namespace

// Sha256Hex gives two hex characters per byte. Each pair is turned back into one raw byte, and the
// raw digest is then base64-encoded. A lone trailing character would be ignored.
std::string HostKeyFingerprint(std::string_view key) {
  const std::string hex = Sha256Hex(key);
  std::string digest;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) digest += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return "SHA256:" + Base64(digest);
}

// Reads listings in the style of ls -l. Lines end at '\n', and a trailing '\r' is dropped. Each
// line needs eight space-separated fields, and whatever follows them is the name. Example:
// "drwxr-xr-x 2 u g 4096 Jan 1 12:00 my dir" gives the folder "my dir" with size 4096. A line with
// fewer fields, or a mode shorter than ten characters, is skipped.
std::vector<RemoteEntry> ParseListing(std::string_view listing) {
  std::vector<RemoteEntry> entries;
  while (!listing.empty()) {
    const std::size_t end = listing.find('\n');
    std::string_view line = listing.substr(0, end);
    // For a last line with no newline, find gives npos, so the whole remainder is consumed.
    listing.remove_prefix(end == std::string_view::npos ? listing.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Eight fields before the name: mode, links, owner, group, size, month, day, time or year.
    std::string_view rest = line;
    std::string_view fields[8];
    bool whole = true;
    for (std::string_view& field : fields) {
      const std::size_t start = rest.find_first_not_of(' ');
      if (start == std::string_view::npos) {
        whole = false;
        break;
      }
      rest.remove_prefix(start);
      const std::size_t space = rest.find(' ');
      field = rest.substr(0, space);
      // After the eighth field, rest still starts with its separating space. Only that one space
      // is cut off below, so a name that begins with spaces keeps them.
      rest.remove_prefix(space == std::string_view::npos ? rest.size() : space);
    }
    // rest must hold the separator plus at least one character of the name.
    if (!whole || fields[0].size() < 10 || rest.size() < 2) continue;
    RemoteEntry entry;
    entry.name = std::string(rest.substr(1));
    // A symbolic link is listed as "name -> target", so only the part before the arrow is kept.
    if (fields[0][0] == 'l') entry.name = entry.name.substr(0, entry.name.find(" -> "));
    entry.folder = fields[0][0] == 'd';
    // A size field that is not a number parses as 0.
    entry.size = std::strtoull(std::string(fields[4]).c_str(), nullptr, 10);
    if (entry.name != "." && entry.name != "..") entries.push_back(std::move(entry));
  }
  return entries;
}

struct CurlTransport::State {
  Destination destination;
  Credentials credentials;
  CurlOptions options;
  bool sftp = false;
  std::string base;  // scheme://host:port
  std::string root;  // the destination's folder, no trailing slash
  MultiHandle multi;  // declared first so the easy handle leaves it before it goes
  EasyHandle handle;
  // libcurl writes its message for the failed transfer here. Perform clears the buffer before each
  // transfer, so a stale message is never reported.
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // CheckHostKey fills these in during a transfer, and Result reads them afterwards.
  Failure hostKeyFailure = Failure::None;
  std::string fingerprint;

  // path is relative to root. folder makes the URL end in a slash, and quote holds commands run
  // before the transfer. bytes is only a view, so the data it points at must outlive Perform.
  struct Request {
    std::string path;  // relative to the root
    bool folder = false;
    bool upload = false;
    bool body = false;
    std::string_view bytes;
    std::vector<std::string> quote;
  };

  // Example: with root "/www", the path "a/b.html" becomes "/www/a/b.html". With an empty root, an
  // empty path becomes "/".
  std::string Absolute(const std::string& path) const {
    if (path.empty()) return root.empty() ? "/" : root;
    return root + "/" + path;
  }

  std::string Url(const std::string& path, bool folder) const {
    std::string absolute = Absolute(path);
    std::string url = base + (sftp ? "" : "/%2F");  // FTP paths are relative to the login folder unless so marked
    std::size_t start = sftp ? 0 : 1;
    if (sftp) {
      url += '/';
      start = 1;
    }
    while (start <= absolute.size()) {
      const std::size_t slash = std::min(absolute.find('/', start), absolute.size());
      const std::string part = absolute.substr(start, slash - start);
      if (!part.empty()) {
        char* escaped = curl_easy_escape(handle.get(), part.data(), static_cast<int>(part.size()));
        if (url.back() != '/' && !url.ends_with("%2F")) url += '/';
        url += escaped;
        curl_free(escaped);
      }
      start = slash + 1;
    }
    // A URL ending in a slash makes libcurl treat the target as a directory, which it lists,
    // instead of as a file.
    if (folder && url.back() != '/') url += '/';
    return url;
  }

  // Records the fingerprint of the offered key every time, so Result can name it. A new key is
  // accepted, and appended to the file, only when the credentials allow it. Otherwise the reason
  // is stored and the key rejected. A len of zero means the key is a NUL-terminated string.
  static int CheckHostKey(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch match, void* data) {
    State& state = *static_cast<State*>(data);
    const std::string_view key = found->len ? std::string_view(found->key, found->len) : std::string_view(found->key);
    state.fingerprint = HostKeyFingerprint(key);
    if (match == CURLKHMATCH_OK) return CURLKHSTAT_FINE;
    if (match == CURLKHMATCH_MISSING && state.credentials.acceptNewHostKey) return CURLKHSTAT_FINE_ADD_TO_FILE;
    state.hostKeyFailure = match == CURLKHMATCH_MISSING ? Failure::HostKeyUnknown : Failure::HostKeyChanged;
    return CURLKHSTAT_REJECT;
  }

  // When HOME is unset, the path falls back to "/.ssh/known_hosts".
  std::string KnownHosts() const {
    if (credentials.knownHosts) return credentials.knownHosts->string();
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.ssh/known_hosts";
  }

  // Perform calls curl_easy_reset before each transfer, which clears every option, so all of these
  // are set again each time.
  void SetCommonOptions() {
    CURL* h = handle.get();
    // NOSIGNAL keeps libcurl from using signals for its timeouts, which would disturb other
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    // A server that stops answering is a lost connection, not a hang.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Fewer than 1 byte a second for 30 seconds ends the transfer as a timeout. Result maps that
    // to ConnectionLost.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 30L);
    if (!destination.user.empty()) curl_easy_setopt(h, CURLOPT_USERNAME, destination.user.c_str());
    if (credentials.password) curl_easy_setopt(h, CURLOPT_PASSWORD, credentials.password->c_str());
    if (sftp) {
      // Key and agent logins are always offered. Password and keyboard logins are added only when
      // a password is given.
      long auth = CURLSSH_AUTH_PUBLICKEY | CURLSSH_AUTH_AGENT;
      if (credentials.password) auth |= CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD;
      curl_easy_setopt(h, CURLOPT_SSH_AUTH_TYPES, auth);
      if (credentials.identity) curl_easy_setopt(h, CURLOPT_SSH_PRIVATE_KEYFILE, credentials.identity->c_str());
      // libcurl copies string options, so the temporary string returned by KnownHosts is enough
      // here.
      curl_easy_setopt(h, CURLOPT_SSH_KNOWNHOSTS, KnownHosts().c_str());
      curl_easy_setopt(h, CURLOPT_SSH_KEYFUNCTION, &State::CheckHostKey);
      curl_easy_setopt(h, CURLOPT_SSH_KEYDATA, this);
      curl_easy_setopt(h, CURLOPT_NEW_FILE_PERMS, 0644L);
      curl_easy_setopt(h, CURLOPT_NEW_DIRECTORY_PERMS, 0755L);
    } else {
      // NOCWD sends one command with the full path instead of a CWD for each folder. This pairs
      // with the %2F-rooted paths that Url builds.
      curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
      if (destination.scheme == "ftps") {
        // Demands TLS on both the control and data connections. A server without TLS fails with
        // CURLE_USE_SSL_FAILED, which Result words below.
        curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(h, CURLOPT_SSL_SESSIONID_CACHE, 1L);
        // A TLS 1.3 session resumes only once, and a data connection may start before the last
        // one's new ticket is in: servers that demand resumption then refuse it. A TLS 1.2 session
        // resumes any number of times.
        curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2));
        if (options.certificateAuthority)
          curl_easy_setopt(h, CURLOPT_CAINFO, options.certificateAuthority->c_str());
      }
    }
  }

  // The easy handle is created lazily, both on the first call and after Drop. received gets the
  // body when one is read. size gets libcurl's content length, which is -1 when unknown.
  TransportResult Perform(const Request& request, std::string* received = nullptr, curl_off_t* size = nullptr) {
    if (!handle) {
      InitialiseCurlOnce();
      handle.reset(curl_easy_init());
      if (!handle) return {Failure::Other, "the network library could not start"};
    }
    CURL* h = handle.get();
    // Options go, the connection and the TLS sessions stay.
    curl_easy_reset(h);
    SetCommonOptions();
    const std::string url = Url(request.path, request.folder);
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    Slist quote;
    for (const std::string& command : request.quote) {
      // curl_slist_append returns the list to keep. If it fails, the old list stays owned by quote
      // and is freed. If it succeeds, ownership moves to the returned pointer.
      curl_slist* longer = curl_slist_append(quote.get(), command.c_str());
      if (!longer) return {Failure::Other, "out of memory"};
      quote.release();
      quote.reset(longer);
    }
    // The list must stay alive until Drive returns, and the local quote guarantees that.
    if (quote) curl_easy_setopt(h, CURLOPT_QUOTE, quote.get());
    Reading reading{request.bytes};
    std::string discarded;
    if (request.upload) {
      curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(h, CURLOPT_READFUNCTION, &ReadBytes);
      curl_easy_setopt(h, CURLOPT_READDATA, &reading);
      curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.bytes.size()));
    } else if (!request.body) {
      curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    }
    if (!request.body) {
      // FTP hands what it learns without a body (the size) to the writer as header lines.
      curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CollectBytes);
      curl_easy_setopt(h, CURLOPT_WRITEDATA, &discarded);
    } else {
      curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CollectBytes);
      // With no received string, the body is read and thrown away.
      curl_easy_setopt(h, CURLOPT_WRITEDATA, received ? received : &discarded);
    }
    errorBuffer[0] = '\0';
    hostKeyFailure = Failure::None;
    const CURLcode code = Drive(h);
    if (size) curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, size);
    long response = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response);
    TransportResult result = Result(code, response);
    // After a lost connection or a failure that ends the run, both handles are dropped, so the
    // next Perform starts a fresh connection.
    if (!result.ok() && (result.failure == Failure::ConnectionLost || EndsTheRun(result.failure))) Drop();
    return result;
  }

  // The connection goes with the handles that cache it.
  void Drop() {
    handle.reset();
    multi.reset();
  }

  // curl_easy_perform waits a whole second for a data connection on a reused FTP control
  // connection; a short poll of our own does not.
  CURLcode Drive(CURL* h) {
    // Each call adds the handle, polls for at most 10 ms at a time until nothing is running, and
    // then reads the handle's own result. The handle is removed at the end so it can be added
    // again, or freed, later.
    if (!multi) multi.reset(curl_multi_init());
    if (!multi) return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi.get(), h);
    CURLcode code = CURLE_OK;
    for (int running = 1; running;) {
      if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
        // A failure of the multi interface itself is reported as a send error, which Result maps
        // to ConnectionLost.
        code = CURLE_SEND_ERROR;
        break;
      }
      if (running) curl_multi_poll(multi.get(), nullptr, 0, 10, nullptr);
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
      if (message->msg == CURLMSG_DONE && message->easy_handle == h) code = message->data.result;
    curl_multi_remove_handle(multi.get(), h);
    return code;
  }

  TransportResult Result(CURLcode code, long response) const {
    if (code == CURLE_OK) return {};
    // A host-key failure comes first, because libcurl's own message would not name the key or the
    // file.
    if (hostKeyFailure != Failure::None) {
      std::string words = "the key of " + destination.host + " is " + fingerprint;
      words += hostKeyFailure == Failure::HostKeyUnknown
                   ? "; if that is the server's, trust it once (--accept-new-host-key) or add it to " + KnownHosts()
                   : ", not the one " + KnownHosts() + " holds for it";
      return {hostKeyFailure, words};
    }
    std::string detail = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    // Every copy of the password inside libcurl's message is replaced by "***" before the message
    // is returned.
    if (credentials.password && !credentials.password->empty())
      for (std::size_t at; (at = detail.find(*credentials.password)) != std::string::npos;)
        detail.replace(at, credentials.password->size(), "***");
    const auto kind = [&]() -> Failure {
      switch (code) {
        case CURLE_LOGIN_DENIED: return Failure::LoginRefused;
        case CURLE_REMOTE_ACCESS_DENIED: return Failure::NoPermission;
        case CURLE_REMOTE_DISK_FULL: return Failure::DiskFull;
        case CURLE_REMOTE_FILE_NOT_FOUND: return Failure::NotFound;
        case CURLE_COULDNT_CONNECT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_PARTIAL_FILE:
        case CURLE_SSH:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_FTP_WEIRD_SERVER_REPLY:
        case CURLE_FTP_WEIRD_PASV_REPLY:
        case CURLE_FTP_CANT_GET_HOST:
        case CURLE_FTP_ACCEPT_TIMEOUT:
          return Failure::ConnectionLost;
        case CURLE_UPLOAD_FAILED:
        case CURLE_QUOTE_ERROR:
          // For failed uploads and commands, the code alone does not say why, so the FTP reply and
          // the message text decide. They are checked in this order: full disk (452, 552), then
          // permission (553, 532), then a missing file (550).
          if (response == 452 || response == 552 || Contains(detail, "space") || Contains(detail, "Quota"))
            return Failure::DiskFull;
          if (Contains(detail, "Permission denied") || Contains(detail, "ermission") || response == 553 ||
              response == 532)
            return Failure::NoPermission;
          if (Contains(detail, "No such file") || response == 550) return Failure::NotFound;
          return Failure::Other;
        default: return Failure::Other;
      }
    }();
    if (code == CURLE_USE_SSL_FAILED) detail = "the server offers no TLS: " + detail;
    if (code == CURLE_PEER_FAILED_VERIFICATION) detail = "the server's certificate is not trusted: " + detail;
    return {kind, detail};
  }
};

namespace {

// A request on a folder: its listing read when `body`, else only the commands run.
CurlTransport::State::Request Folder(const std::string& folder, bool body = false, std::vector<std::string> quote = {}) {
  CurlTransport::State::Request request;
  request.path = folder;
  request.folder = true;
  request.body = body;
  request.quote = std::move(quote);
  return request;
}

// A request on a file: `bytes` sent when `upload`, else only its size asked.
CurlTransport::State::Request Sending(const std::string& path, std::string_view bytes, bool upload = true) {
  CurlTransport::State::Request request;
  request.path = path;
  request.upload = upload;
  request.bytes = bytes;
  return request;
}

}  // namespace

// The default port is 22 for sftp and 21 otherwise. Trailing slashes are cut from the root, so a
// root of "/" becomes empty and Absolute maps an empty path to "/".
CurlTransport::CurlTransport(Destination destination, Credentials credentials, CurlOptions options)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.sftp = destination.scheme == "sftp";
  std::string host = destination.host;
  const int port = destination.port ? destination.port : (s.sftp ? 22 : 21);
  s.base = (s.sftp ? "sftp://" : "ftp://") + host + ":" + std::to_string(port);
  s.root = destination.path;
  while (!s.root.empty() && s.root.back() == '/') s.root.pop_back();
  s.destination = std::move(destination);
  s.credentials = std::move(credentials);
  s.options = std::move(options);
}

CurlTransport::~CurlTransport() = default;

TransportResult CurlTransport::Connect() {
  if (state_->credentials.acceptNewHostKey && state_->sftp) {
    // The key is added to the file only if its folder is there.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(state_->KnownHosts()).parent_path(), ec);
  }
  // A request on the root folder, with no body and no commands, is enough to log in and to check
  // the host key.
  return state_->Perform(Folder(""));
}

TransportResult CurlTransport::MakeFolder(const std::string& folder) {
  const std::string absolute = state_->Absolute(folder);
  // A folder already there is fine: the listing after it says whether it is now there.
  const std::string make = state_->sftp ? "*mkdir " + Quoted(absolute) : "*MKD " + absolute;
  return state_->Perform(Folder(folder, true, {make}));
}

TransportResult CurlTransport::Upload(const std::string& path, std::string_view bytes) {
  return state_->Perform(Sending(path, bytes));
}

TransportResult CurlTransport::Size(const std::string& path, std::uint64_t& size) {
  curl_off_t length = -1;
  // When the server reports no length, the value stays -1 and is returned as NotFound. On failure
  // the size is set to 0.
  TransportResult result = state_->Perform(Sending(path, {}, false), nullptr, &length);
  if (result.ok() && length < 0) return {Failure::NotFound, {}};
  size = result.ok() ? static_cast<std::uint64_t>(length) : 0;
  return result;
}

TransportResult CurlTransport::Rename(const std::string& from, const std::string& to) {
  State& s = *state_;
  const std::string source = s.Absolute(from);
  const std::string target = s.Absolute(to);
  // On FTP, the RNFR and RNTO pair runs as commands on a bodiless request for the root folder.
  if (!s.sftp) return s.Perform(Folder("", false, {"RNFR " + source, "RNTO " + target}));
  // The server's rename refuses an existing target; the old file goes in the same request, just
  // before, so a reader sees the old page, briefly none, then the new one, never half of one.
  return s.Perform(Folder("", false, {"*rm " + Quoted(target), "rename " + Quoted(source) + " " + Quoted(target)}));
}

TransportResult CurlTransport::Delete(const std::string& path) {
  State& s = *state_;
  const std::string absolute = s.Absolute(path);
  TransportResult result = s.Perform(Folder("", false, {s.sftp ? "rm " + Quoted(absolute) : "DELE " + absolute}));
  if (result.failure == Failure::NotFound && !s.sftp) {
    // FTP answers 550 both for a missing file and for one it will not remove.
    std::uint64_t size = 0;
    const TransportResult there = Size(path, size);
    // A size answer means the file is still there, so the 550 meant a refusal rather than a
    // missing file.
    if (there.ok()) result.failure = Failure::NoPermission;
  }
  return result;
}

TransportResult CurlTransport::List(const std::string& folder, std::vector<RemoteEntry>& entries) {
  std::string listing;
  TransportResult result = state_->Perform(Folder(folder, true), &listing);
  // On failure, entries is left as it was.
  if (result.ok()) entries = ParseListing(listing);
  return result;
}

// After Close, the next call reconnects, because Perform creates the handles again.
void CurlTransport::Close() { state_->Drop(); }

}  // namespace vendix::publish
