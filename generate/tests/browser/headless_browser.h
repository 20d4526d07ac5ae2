#pragma once
// One headless Chromium for a test: a fresh profile in a temporary folder, its own process
// group, and every process of that group ended when the object goes, on every path.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace vendix::testing {

class HeadlessBrowser {
 public:
  /// The Chromium program on PATH ("chromium", then "chromium-browser"), or nullopt.
  static std::optional<std::filesystem::path> Find();

  /// Starts `program` on `url`; `error()` says why when it could not.
  HeadlessBrowser(const std::filesystem::path& program, const std::string& url);
  ~HeadlessBrowser();
  HeadlessBrowser(const HeadlessBrowser&) = delete;
  HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

  bool started() const { return pid_ > 0; }
  const std::string& error() const { return error_; }
  /// Ends the whole process group, politely and then by force; the folder goes with the object.
  void Stop();
  /// What the browser wrote to its standard output and error, for failure messages.
  std::string Log() const;

 private:
  pid_t pid_ = -1;
  std::filesystem::path folder_;
  std::string error_;
};

}  // namespace vendix::testing
