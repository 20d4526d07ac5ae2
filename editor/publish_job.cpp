/*
 * Runs the three pieces of publishing work that happen off the GUI thread, each returning a plain
 * struct rather than throwing. PreparePublish checks the site, gathers skipped files, loads the
 * destination's manifest and makes the plan from it. TestConnection and RunPublish both get a
 * transport from the opener and connect; the test lists the remote folder, while the run hands the
 * prepared plan to Publish. When a step fails, the struct's error field or result carries why and
 * the later steps are skipped.
 */
#include "editor/publish_job.h"

#include <set>
#include <thread>

#include "publish/publish_check.h"
#include "publish/publish_files.h"
#include "platform/qt_locale.h"

namespace vendix::editor {

using namespace vendix::publish;

PublishPreparation PreparePublish(const std::filesystem::path& site, const Destination& destination,
                                  const PublishOptions& options, const std::filesystem::path& stateFolder) {
  PublishPreparation out;
  const QtNumberTest numbers;
  const SiteCheck check = CheckSiteBeforePublish(site, numbers);
  // Named within the site, as the Site panel names them.
  const std::string prefix = (site / "").string();
  auto inSite = [&](const std::string& path) { return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path; };
  for (const std::string& problem : check.problems) out.problems.push_back(inSite(problem));
  // The check and the list of files meet the same links out of the site: each is named once.
  std::set<std::string> named;
  // Keyed on the full path, so a file reported by both the check and the listing appears once,
  // with the reason found first.
  auto skip = [&](const SkippedFile& s) {
    if (named.insert(s.path).second) out.skipped.push_back(inSite(s.path) + ": " + s.reason);
  };
  for (const SkippedFile& s : check.skipped) skip(s);
  const PublishFiles files = ListPublishFiles(site);
  for (const SkippedFile& s : files.skipped) skip(s);
  // A listing failure returns before the manifest is read; problems and skipped are already
  // filled.
  if (!files.error.empty()) {
    out.error = files.error;
    return out;
  }
  const std::string key = destination.Key();
  out.manifestFile = ManifestFile(stateFolder, key);
  std::optional<Manifest> manifest = LoadManifest(out.manifestFile, key, out.warnings, out.error);
  // Without a manifest, plan stays default and error is whatever LoadManifest wrote.
  if (!manifest) return out;
  out.manifest = std::move(*manifest);
  out.plan = MakePlan(files.files, out.manifest, options);
  return out;
}

ConnectionTest TestConnection(const TransportOpener& opener, const Destination& destination,
                              const Credentials& credentials) {
  ConnectionTest out;
  std::unique_ptr<Transport> transport = opener(destination, credentials, out.error);
  if (!transport) return out;
  out.result = transport->Connect();
  if (out.result.ok()) {
    std::vector<RemoteEntry> entries;
    // The listing's result replaces the connect result, so a failed List is what the test reports.
    out.result = transport->List("", entries);
    out.entries = entries.size();
  }
  transport->Close();
  return out;
}

PublishRun RunPublish(const std::filesystem::path& site, PublishPreparation preparation, const TransportOpener& opener,
                      const Destination& destination, const Credentials& credentials, PublishHooks hooks) {
  PublishRun out;
  std::unique_ptr<Transport> transport = opener(destination, credentials, out.error);
  if (!transport) return out;
  out.connected = transport->Connect();
  if (!out.connected.ok()) return out;
  const std::filesystem::path file = preparation.manifestFile;
  // Both hooks are set here, replacing whatever the caller passed; the path is copied into the
  // lambda.
  hooks.save = [file](const Manifest& m, std::string& why) { return SaveManifest(file, m, why); };
  hooks.pause = [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); };
  out.report = Publish(site, preparation.plan, *transport, preparation.manifest, hooks);
  transport->Close();
  return out;
}

std::string FingerprintIn(const std::string& detail) {
  // For "key mismatch (SHA256:abc) here" the result runs from "SHA256:" up to the ")", giving
  // "SHA256:abc".
  const std::size_t at = detail.find("SHA256:");
  if (at == std::string::npos) return {};
  const std::size_t end = detail.find_first_of(" ;,)", at);
  return detail.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

}  // namespace vendix::editor
