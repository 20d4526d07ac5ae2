#pragma once
// Carrying out a plan: every file sent under its temporary name and its size checked, then all
// renamed into place in the plan's order, then the deletions; the manifest saved after each file,
// so an interrupted run goes on where it stopped.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "publish/manifest.h"
#include "publish/publish_plan.h"
#include "publish/transport.h"

namespace vendix::publish {

struct PublishHooks {
  /// Keeps the manifest; false with the reason ends the run.
  std::function<bool(const Manifest&, std::string& error)> save;
  /// Waits before a retry.
  std::function<void(std::chrono::milliseconds)> pause;
  /// Hears of each file before it is sent: which of how many, and its bytes.
  std::function<void(const std::string& path, std::size_t number, std::size_t count, std::uint64_t bytes)> sending;
  /// Asked before each file: true ends the run there, what was sent waiting under temporary names.
  std::function<bool()> stop;
  int attempts = 3;  ///< tries of an operation that lost its connection
};

struct PublishReport {
  std::vector<std::string> sent;       ///< sent in this run
  std::vector<std::string> published;  ///< put in place, in order
  std::vector<std::string> deleted;
  std::vector<std::string> failures;   ///< "PATH: what went wrong", in words
  bool held = false;  ///< a file could not be sent, so none was put in place
  bool stopped = false;  ///< the stop hook ended the run before every file was sent; none was put in place
  bool ok() const { return failures.empty(); }
};

/// Runs `plan` for the site in `site` through a connected `transport`, keeping `manifest` true to
/// what the server holds. Nothing is counted as published that the server does not hold.
PublishReport Publish(const std::filesystem::path& site, const PublishPlan& plan, Transport& transport,
                      Manifest& manifest, const PublishHooks& hooks);

}  // namespace vendix::publish
