/*
 * Runs headless Chromium as a child process that leads its own process group, writes its output to
 * a log in a fresh temporary folder, and tears the group down again. Find locates the program, the
 * constructor forks and execs it, and Stop signals the group and waits. The destructor calls Stop
 * and then removes the folder. pid_ stays -1 unless every start step worked, and started() reports
 * exactly that.
 */
#include "headless_browser.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace vendix::testing {

namespace {

// Signal 0 sends nothing. Success, or EPERM for a process that exists but may not be signalled,
// means a member is left; ESRCH means none.
bool GroupAlive(pid_t group) { return ::kill(-group, 0) == 0 || errno == EPERM; }

// Reaps the leader when it has ended; true once no process of the group is left.
bool WaitForGroup(pid_t group, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  // An ended leader stays a zombie until it is reaped, and kill still finds a zombie, so the group
  // would never look empty without the waitpid.
  while (true) {
    ::waitpid(group, nullptr, WNOHANG);
    if (!GroupAlive(group)) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

std::optional<std::filesystem::path> HeadlessBrowser::Find() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    for (const char* name : {"chromium", "chromium-browser"}) {
      // An empty PATH entry stands for the current folder. In each folder "chromium" is tried
      // before "chromium-browser", and the first executable match wins.
      const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
  }
  return std::nullopt;
}

HeadlessBrowser::HeadlessBrowser(const std::filesystem::path& program, const std::string& url) {
  std::string pattern = (std::filesystem::temp_directory_path() / "vendix-browser-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    error_ = std::string("mkdtemp: ") + std::strerror(errno);
    return;
  }
  folder_ = pattern;
  const std::string profile = "--user-data-dir=" + (folder_ / "profile").string();
  const std::string log = (folder_ / "browser.log").string();
  std::vector<std::string> args = {program.string(),
                                   "--headless",
                                   "--no-sandbox",
                                   "--disable-gpu",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--no-first-run",
                                   profile,
                                   url};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // Everything the child needs is opened before the fork: after it only exec-safe calls run.
  const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // O_CLOEXEC keeps these descriptors out of the browser. The copies that dup2 makes onto 0, 1 and
  // 2 do not carry the flag, so only those survive the exec.
  const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (logFd < 0 || nullFd < 0) {
    error_ = std::string("open: ") + std::strerror(errno);
    if (logFd >= 0) ::close(logFd);
    if (nullFd >= 0) ::close(nullFd);
    return;
  }
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    // Should the test itself be killed, the browser goes with it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before the death signal was armed, nothing would kill this child later,
    // so it leaves at once.
    if (::getppid() != parent) ::_exit(127);
    ::dup2(nullFd, 0);
    ::dup2(logFd, 1);
    ::dup2(logFd, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(logFd);
  ::close(nullFd);
  if (pid < 0) {
    error_ = std::string("fork: ") + std::strerror(errno);
    return;
  }
  // Set from both sides so the group exists before either goes on.
  ::setpgid(pid, pid);
  pid_ = pid;
}

HeadlessBrowser::~HeadlessBrowser() {
  Stop();
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

void HeadlessBrowser::Stop() {
  if (pid_ > 0) {
    ::kill(-pid_, SIGTERM);
    // SIGTERM gets three seconds, then SIGKILL up to five more. The blocking waitpid below
    // collects the leader if polling did not; for one already reaped it returns at once with an
    // error.
    if (!WaitForGroup(pid_, std::chrono::seconds(3))) {
      ::kill(-pid_, SIGKILL);
      WaitForGroup(pid_, std::chrono::seconds(5));
    }
    ::waitpid(pid_, nullptr, 0);
    // Resetting pid_ makes a second Stop do nothing, such as the destructor's after an explicit
    // call.
    pid_ = -1;
  }
}

std::string HeadlessBrowser::Log() const {
  // The log is read whole; when it cannot be opened, the result is empty.
  std::ifstream in(folder_ / "browser.log", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace vendix::testing
