/*
 * Starts real servers on the loopback address for transport tests and tears them down.
 * ServerProcess forks and execs a server in its own process group and appends its output to a log.
 * It then polls until the server's port accepts connections. Stop kills the server with every
 * descendant and reaps it. Each server struct prepares a folder of keys or certificates and a
 * configuration on a port from FreePort, then starts through ServerProcess. SshServer can be
 * started again on the same folder and port after a Stop.
 */
#pragma once
// Real servers on 127.0.0.1 for the transport tests, each started on a free port in a folder of
// its own and stopped with everything it forked.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace vendix::publish::testing {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Binding with the zeroed sin_port lets the kernel choose an unused loopback port, which
// getsockname reads back; the socket is then closed so the server can bind that number.
inline int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// A completed connect means something accepts on the port, which Start takes as the server being
// ready.
inline bool Listening(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return up;
}

// Runs `command` through the shell, for the keys and certificates a server needs.
inline bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

/// A server process in a process group of its own, its output in `log`.
class ServerProcess {
 public:
  ServerProcess() = default;
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  // Stopping in the destructor leaves no server behind a test that returns early.
  ~ServerProcess() { Stop(); }

  // argv is taken by value so each string's data() yields the writable char* execv needs; execv
  // does not search PATH, so the first entry must be a full path.
  bool Start(std::vector<std::string> argv, const fs::path& log, int port) {
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test that crashes leaves no server behind
      // Append mode keeps earlier output when a restarted server reuses the log; stdout and stderr
      // both go there.
      std::FILE* out = std::fopen(log.c_str(), "a");
      if (out) {
        ::dup2(fileno(out), 1);
        ::dup2(fileno(out), 2);
      }
      std::vector<char*> args;
      for (std::string& arg : argv) args.push_back(arg.data());
      args.push_back(nullptr);
      ::execv(args[0], args.data());
      ::_exit(127);
    }
    // Up to 500 polls 10 ms apart, about five seconds. A child that exits first, for example
    // through _exit(127) after a failed execv, ends the wait early with false.
    for (int i = 0; i < 500; ++i) {
      if (Listening(port)) return true;
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  /// Stops the server and every session it forked, as a machine that goes away.
  void Stop() {
    // Nothing to do before Start, after an earlier Stop, or after a failed fork left -1.
    if (pid_ <= 0) return;
    // A server may start each session in a session of its own: those go by their ancestry.
    std::vector<pid_t> family{pid_};
    std::vector<std::pair<pid_t, pid_t>> parents;
    // Reads each process's parent from /proc/<pid>/stat. The name field is in parentheses and may
    // itself hold spaces or ')', so parsing starts after the last ')', where state and parent id
    // follow.
    for (const auto& entry : fs::directory_iterator("/proc")) {
      if (!std::isdigit(static_cast<unsigned char>(entry.path().filename().string()[0]))) continue;
      const std::string stat = ReadFile(entry.path() / "stat");
      const std::size_t nameEnd = stat.rfind(')');
      if (nameEnd == std::string::npos) continue;
      char state = 0;
      int parent = 0;
      if (std::sscanf(stat.c_str() + nameEnd + 1, " %c %d", &state, &parent) == 2)
        parents.emplace_back(std::atoi(stat.c_str()), parent);
    }
    // Walks by index while appending, so each child found is searched in turn and grandchildren
    // are reached too.
    for (std::size_t i = 0; i < family.size(); ++i)
      for (const auto& [pid, parent] : parents)
        if (parent == family[i]) family.push_back(pid);
    // Kills the whole family, then the process group, then reaps the server so no zombie remains.
    for (pid_t pid : family) ::kill(pid, SIGKILL);
    ::kill(-pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    // Reset so the destructor's later Stop does nothing.
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
};

/// OpenSSH's server with a temporary host key, letting `user` in with `userKey`.
struct SshServer {
  static constexpr const char* kBinary = "/usr/sbin/sshd";
  fs::path dir;
  int port = 0;
  ServerProcess process;

  fs::path HostKey() const { return dir / "host_key"; }
  fs::path UserKey() const { return dir / "user_key"; }
  fs::path KnownHosts() const { return dir / "known_hosts"; }

  // Makes both keys without passphrases and authorizes the user key. Writes a config that forces
  // every session into SFTP, records the host key for the client, then starts.
  bool Prepare(const fs::path& folder) {
    dir = folder;
    fs::create_directories(dir);
    fs::create_directories("/run/sshd");
    if (!Shell("ssh-keygen -q -t ed25519 -N '' -f " + HostKey().string()) ||
        !Shell("ssh-keygen -q -t ed25519 -N '' -f " + UserKey().string()))
      return false;
    // AuthorizedKeysFile is a fixed path in the config, so this key is accepted for whichever user
    // logs in.
    fs::copy_file(dir / "user_key.pub", dir / "authorized_keys", fs::copy_options::overwrite_existing);
    port = FreePort();
    WriteFile(dir / "sshd_config", "ListenAddress 127.0.0.1\nPort " + std::to_string(port) + "\nHostKey " +
                                       HostKey().string() + "\nAuthorizedKeysFile " + (dir / "authorized_keys").string() +
                                       "\nPidFile none\nStrictModes no\nUsePAM no\nPasswordAuthentication no\n"
                                       "KbdInteractiveAuthentication no\nPermitRootLogin yes\n"
                                       "Subsystem sftp internal-sftp\nForceCommand internal-sftp\n");
    TrustHostKey();
    return Start();
  }

  bool Start() {
    // -D keeps sshd in the forked process itself, and -e sends its log to stderr, which Start
    // redirected to sshd.log.
    return process.Start({kBinary, "-D", "-e", "-f", (dir / "sshd_config").string()}, dir / "sshd.log", port);
  }

  /// Writes the server's key as known_hosts holds it.
  void TrustHostKey() const {
    const std::string key = ReadFile(dir / "host_key.pub");
    // A non-default port is written in the "[host]:port" form; cutting at the last space drops the
    // .pub line's trailing comment.
    WriteFile(KnownHosts(), "[127.0.0.1]:" + std::to_string(port) + " " + key.substr(0, key.rfind(' ')) + "\n");
  }
};

/// An FTP server that takes TLS only and wants each data connection to resume the control
/// connection's TLS session; anonymous users write below /www.
struct FtpsServer {
  static constexpr const char* kBinary = "/usr/sbin/vsftpd";
  fs::path dir;
  int port = 0;
  ServerProcess process;

  fs::path Root() const { return dir / "ftp"; }
  fs::path Certificate() const { return dir / "cert.pem"; }

  bool Prepare(const fs::path& folder) {
    dir = folder;
    fs::create_directories(Root() / "www");
    fs::create_directories(dir / "empty");
    if (!Shell("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
               (dir / "key.pem").string() + " -out " + Certificate().string()) ||
        !Shell("chown ftp " + (Root() / "www").string()))
      return false;
    port = FreePort();
    // Only this first passive port is checked free; the configuration allows it and the 20 above
    // it.
    const int passive = FreePort();
    // background=NO keeps vsftpd in the forked process, and the ssl settings force TLS for login
    // and data with session reuse.
    WriteFile(dir / "vsftpd.conf",
              "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=" + std::to_string(port) +
                  "\nbackground=NO\nanonymous_enable=YES\nlocal_enable=NO\nno_anon_password=YES\nwrite_enable=YES\n"
                  "anon_upload_enable=YES\nanon_mkdir_write_enable=YES\nanon_other_write_enable=YES\nanon_umask=022\n"
                  "anon_root=" + Root().string() + "\nsecure_chroot_dir=" + (dir / "empty").string() +
                  "\nssl_enable=YES\nallow_anon_ssl=YES\nforce_anon_logins_ssl=YES\nforce_anon_data_ssl=YES\n"
                  "require_ssl_reuse=YES\nrsa_cert_file=" + Certificate().string() +
                  "\nrsa_private_key_file=" + (dir / "key.pem").string() +
                  "\npasv_min_port=" + std::to_string(passive) + "\npasv_max_port=" + std::to_string(passive + 20) +
                  "\nseccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\nxferlog_enable=NO\n");
    return process.Start({kBinary, (dir / "vsftpd.conf").string()}, dir / "vsftpd.log", port);
  }
};

/// A plain FTP server with one user, `shop`, whose password is `password`; its log names each
/// failed login.
struct PlainFtpServer {
  static constexpr const char* kBinary = "/usr/bin/python3";
  static constexpr const char* kPassword = "right horse";
  fs::path dir;
  int port = 0;
  ServerProcess process;

  fs::path Root() const { return dir / "ftp"; }
  fs::path Log() const { return dir / "ftp.log"; }

  bool Prepare(const fs::path& folder) {
    dir = folder;
    fs::create_directories(Root());
    port = FreePort();
    // The script takes port and root folder as arguments. INFO logging writes each failed login to
    // stderr and so into Log(), and the short auth_failed_timeout keeps a refused login from
    // delaying the test.
    WriteFile(dir / "server.py",
              "import logging, sys\n"
              "from pyftpdlib.authorizers import DummyAuthorizer\n"
              "from pyftpdlib.handlers import FTPHandler\n"
              "from pyftpdlib.servers import FTPServer\n"
              "logging.basicConfig(level=logging.INFO)\n"
              "users = DummyAuthorizer()\n"
              "users.add_user('shop', '" + std::string(kPassword) + "', sys.argv[2], perm='elradfmwMT')\n"
              "FTPHandler.authorizer = users\n"
              "FTPHandler.auth_failed_timeout = 0.1\n"
              "FTPServer(('127.0.0.1', int(sys.argv[1])), FTPHandler).serve_forever()\n");
    return process.Start({kBinary, (dir / "server.py").string(), std::to_string(port), Root().string()}, Log(), port);
  }
};

}  // namespace vendix::publish::testing
