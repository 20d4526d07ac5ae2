// The whole `vendix-form generate` run cut in its three parts, timed in one process the way
// main() runs them: read and parse the session (with the checks), generate, write the HTML.
#include <QCoreApplication>
#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <string>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "catalogue/session.h"
#include "platform/qt_locale.h"
#include "platform/user_paths.h"

namespace {

// CPU time of the process: on a shared machine the wall clock also counts other programs' turns.
// Page faults too: on a virtual machine each first touch of a page costs microseconds.
long PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

struct Stamp {
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  std::clock_t cpu = std::clock();
  long faults = PageFaults();
};

std::string Between(const Stamp& from, const Stamp& to) {
  char text[96];
  std::snprintf(text, sizeof text, "%.1f ms (CPU %.1f ms, %ld page faults)",
                std::chrono::duration<double, std::milli>(to.wall - from.wall).count(),
                1000.0 * static_cast<double>(to.cpu - from.cpu) / CLOCKS_PER_SEC, to.faults - from.faults);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: generate_split SESSION --single|--multi OUT\n";
    return 2;
  }
  QCoreApplication app(argc, argv);
  const vendix::QtMoneyFormat money;
  const vendix::QtNumberTest numbers;
  std::istringstream in;
  const vendix::catalogue::Environment env{money, numbers, vendix::UserSettingsFile(), in};
  vendix::catalogue::SessionOverrides overrides;
  overrides.multiItem = std::string(argv[2]) == "--multi";
  std::ostringstream err;

  const Stamp start;
  vendix::catalogue::LoadedSession loaded = vendix::catalogue::LoadSessionFile(argv[1], overrides, err, env);
  const Stamp parsed;
  const vendix::catalogue::GenerateResult result =
      vendix::catalogue::GenerateLoadedSession(loaded, overrides, err, env);
  const Stamp generated;
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out.write(result.html.data(), static_cast<std::streamsize>(result.html.size()));
  out.close();
  const Stamp written;
  if (loaded.status != 0 || result.status != 0 || !out) {
    std::cerr << err.str();
    return 1;
  }
  std::printf("  split %s: read+parse %s, generate %s, write %s (%.1f MB)\n", argv[2], Between(start, parsed).c_str(),
              Between(parsed, generated).c_str(), Between(generated, written).c_str(), result.html.size() / 1e6);
  return 0;
}
