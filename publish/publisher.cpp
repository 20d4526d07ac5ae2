#include "publish/publisher.h"

#include <set>

#include "host/site_files.h"
#include "publish/sha256.h"

namespace vendix::publish {

namespace {

class Run {
 public:
  Run(const std::filesystem::path& site, Transport& transport, Manifest& manifest, const PublishHooks& hooks)
      : site_(site), transport_(transport), manifest_(manifest), hooks_(hooks) {}

  PublishReport report;

  // False when the run must stop.
  bool Send(const PlannedUpload& upload, std::size_t number, std::size_t count) {
    if (upload.waiting) {
      std::uint64_t size = 0;
      const TransportResult there = Retried([&] { return transport_.Size(TemporaryName(upload.path, upload.copy), size); });
      if (there.ok() && size == upload.copy.size) return true;
      if (EndsTheRun(there.failure)) return Fail(upload.path, there);
    }
    std::string why;
    const std::optional<std::string> bytes = ReadPageBytes(site_ / upload.path, why);
    if (!bytes) return Fail(upload.path, "cannot be read here: " + why, true);
    // The file may have changed since the plan: what is recorded is what was sent.
    const RemoteCopy copy{Sha256Hex(*bytes), bytes->size()};
    if (hooks_.sending) hooks_.sending(upload.path, number, count, copy.size);
    if (const TransportResult made = MakeFolders(upload.path); !made.ok()) return Fail(upload.path, made);
    const std::string temporary = TemporaryName(upload.path, copy);
    const TransportResult sent = Retried([&] { return transport_.Upload(temporary, *bytes); });
    if (!sent.ok()) return Fail(upload.path, sent);
    std::uint64_t size = 0;
    const TransportResult sized = Retried([&] { return transport_.Size(temporary, size); });
    if (!sized.ok()) return Fail(upload.path, sized);
    if (size != copy.size)
      return Fail(upload.path, "the server holds " + std::to_string(size) + " of its " + std::to_string(copy.size) + " bytes", true);
    manifest_.pending[upload.path] = copy;
    report.sent.push_back(upload.path);
    return Save(upload.path);
  }

  bool PutInPlace(const PlannedUpload& upload) {
    const auto pending = manifest_.pending.find(upload.path);
    if (pending == manifest_.pending.end()) return true;  // a failure was named when it was sent
    const RemoteCopy copy = pending->second;
    const TransportResult renamed = Retried([&] { return transport_.Rename(TemporaryName(upload.path, copy), upload.path); });
    if (!renamed.ok()) return Fail(upload.path, renamed, false);
    manifest_.pending.erase(upload.path);
    manifest_.published[upload.path] = copy;
    report.published.push_back(upload.path);
    return Save(upload.path);
  }

  bool Delete(const std::string& path) {
    const TransportResult deleted = Retried([&] { return transport_.Delete(path); });
    if (!deleted.ok() && deleted.failure != Failure::NotFound) return Fail(path, deleted);
    manifest_.published.erase(path);
    report.deleted.push_back(path);
    return Save(path);
  }

  bool RemoveLeftover(const std::string& temporary) {
    const TransportResult deleted = Retried([&] { return transport_.Delete(temporary); });
    if (!deleted.ok() && deleted.failure != Failure::NotFound) return Fail(temporary, deleted);
    return true;
  }

 private:
  template <typename Operation>
  TransportResult Retried(Operation operation) {
    for (int attempt = 1;; ++attempt) {
      TransportResult result = operation();
      if (result.failure != Failure::ConnectionLost || attempt >= hooks_.attempts) return result;
      if (hooks_.pause) hooks_.pause(std::chrono::seconds(attempt));
      transport_.Close();
      const TransportResult again = transport_.Connect();
      if (!again.ok() && again.failure != Failure::ConnectionLost) return again;
    }
  }

  TransportResult MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
      const std::string folder = path.substr(0, slash);
      if (made_.count(folder)) continue;
      TransportResult result = Retried([&] { return transport_.MakeFolder(folder); });
      if (!result.ok()) {
        result.detail = "making the folder " + folder + (result.detail.empty() ? "" : ": " + result.detail);
        return result;
      }
      made_.insert(folder);
    }
    return {};
  }

  bool Save(const std::string& path) {
    std::string error;
    if (!hooks_.save || hooks_.save(manifest_, error)) return true;
    return Fail(path, "the record of what was published cannot be saved: " + error, false);
  }

  bool Fail(const std::string& path, const TransportResult& result, bool goOn = true) {
    return Fail(path, Describe(result), goOn && !EndsTheRun(result.failure));
  }
  bool Fail(const std::string& path, const std::string& words, bool goOn) {
    report.failures.push_back(path + ": " + words);
    return goOn;
  }

  const std::filesystem::path& site_;
  Transport& transport_;
  Manifest& manifest_;
  const PublishHooks& hooks_;
  std::set<std::string> made_;
};

}  // namespace

PublishReport Publish(const std::filesystem::path& site, const PublishPlan& plan, Transport& transport,
                      Manifest& manifest, const PublishHooks& hooks) {
  Run run(site, transport, manifest, hooks);
  const std::size_t count = plan.uploads.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (hooks.stop && hooks.stop()) {
      run.report.stopped = true;
      return std::move(run.report);
    }
    if (!run.Send(plan.uploads[i], i + 1, count)) break;
  }
  // Putting some in place could show a page without its picture: all or none.
  if (!run.report.ok()) {
    run.report.held = true;
    return std::move(run.report);
  }
  for (const PlannedUpload& upload : plan.uploads)
    if (!run.PutInPlace(upload)) return std::move(run.report);
  if (!run.report.ok()) return std::move(run.report);
  for (const std::string& path : plan.deletions)
    if (!run.Delete(path)) break;
  for (const std::string& temporary : plan.stale)
    if (!run.RemoveLeftover(temporary)) break;
  return std::move(run.report);
}

}  // namespace vendix::publish
