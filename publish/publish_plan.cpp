#include "publish/publish_plan.h"

#include <algorithm>
#include <map>
#include <set>

#include "model/ascii_text.h"

namespace vendix::publish {

namespace {

// Pictures before the style sheets that show them, both before the new pages, and pages that
// are already there (and may link to the new ones) last.
int Group(const PlannedUpload& upload) {
  if (!upload.page) {
    const std::string& p = upload.path;
    return p.size() >= 4 && IEquals(std::string_view(p).substr(p.size() - 4), ".css") ? 1 : 0;
  }
  return upload.isNew ? 2 : 3;
}

std::pair<std::string, std::string> FolderAndName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

std::string TemporaryName(const std::string& path, const RemoteCopy& copy) {
  const auto [folder, name] = FolderAndName(path);
  return (folder.empty() ? "" : folder + "/") + "." + name + ".vendix-up-" + copy.sha256.substr(0, 12);
}

PublishPlan MakePlan(const std::vector<LocalFile>& files, const Manifest& manifest, const PublishOptions& options) {
  PublishPlan plan;
  std::set<std::string> here;
  for (const LocalFile& file : files) {
    here.insert(file.path);
    const RemoteCopy copy{file.sha256, file.size};
    const auto published = manifest.published.find(file.path);
    if (published != manifest.published.end() && published->second == copy) continue;
    const auto pending = manifest.pending.find(file.path);
    plan.uploads.push_back({file.path, copy, file.page, published == manifest.published.end(),
                            pending != manifest.pending.end() && pending->second == copy});
  }
  std::stable_sort(plan.uploads.begin(), plan.uploads.end(),
                   [](const PlannedUpload& a, const PlannedUpload& b) { return Group(a) < Group(b); });
  for (const auto& [path, copy] : manifest.pending) {
    const bool wanted = std::any_of(plan.uploads.begin(), plan.uploads.end(),
                                    [&](const PlannedUpload& u) { return u.waiting && u.path == path; });
    if (!wanted) plan.stale.push_back(TemporaryName(path, copy));
  }
  if (options.deleteRemoved) {
    for (const auto& [path, copy] : manifest.published)
      if (!here.count(path)) plan.deletions.push_back(path);
    plan.tooManyDeletions = plan.deletions.size() > options.maxDeletes;
  }
  return plan;
}

TransportResult AdoptRemote(const std::vector<LocalFile>& files, Transport& transport, Manifest& manifest,
                            std::size_t& adopted) {
  std::map<std::string, std::vector<const LocalFile*>> byFolder;
  for (const LocalFile& file : files) byFolder[FolderAndName(file.path).first].push_back(&file);
  for (const auto& [folder, inFolder] : byFolder) {
    std::vector<RemoteEntry> entries;
    const TransportResult listed = transport.List(folder, entries);
    if (listed.failure == Failure::NotFound) continue;
    if (!listed.ok()) return listed;
    std::map<std::string, std::uint64_t> sizes;
    for (const RemoteEntry& entry : entries)
      if (!entry.folder) sizes[entry.name] = entry.size;
    for (const LocalFile* file : inFolder) {
      const auto remote = sizes.find(FolderAndName(file->path).second);
      if (remote == sizes.end() || remote->second != file->size) continue;
      manifest.published[file->path] = {file->sha256, file->size};
      ++adopted;
    }
  }
  return {};
}

}  // namespace vendix::publish
