#include "publish/publish_files.h"

#include <algorithm>
#include <deque>
#include <set>

#include "files/atomic_file.h"
#include "model/ascii_text.h"
#include "publish/sha256.h"
#include "publish/site_references.h"

namespace vendix::publish {

namespace fs = std::filesystem;

namespace {

bool IEndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && IEquals(text.substr(text.size() - suffix.size()), suffix);
}

bool HasPrivatePart(std::string_view path) {
  for (std::string_view part : Pieces(path, '/'))
    if (IsPrivateName(part)) return true;
  return false;
}

bool IsPagePath(std::string_view path, const std::vector<std::string>& extensions) {
  return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& e) { return IEndsWith(path, e); });
}

bool IsInside(const fs::path& path, const fs::path& folder) {
  auto p = path.begin();
  for (const fs::path& part : folder) {
    if (p == path.end() || *p != part) return false;
    ++p;
  }
  return true;
}

}  // namespace

bool IsPrivateName(std::string_view name) {
  return name.starts_with('.') || name.ends_with('~') || IEndsWith(name, ".bak") || IsSaveTemporary(name);
}

PublishFiles ListPublishFiles(const fs::path& site) {
  PublishFiles result;
  std::error_code ec;
  const fs::path root = fs::canonical(site, ec);
  if (ec || !fs::is_directory(root, ec)) {
    result.error = "'" + site.string() + "': no such folder";
    return result;
  }
  const std::vector<std::string> extensions = DefaultPageExtensions();
  SiteFiles pages = ListSiteFiles({site}, extensions);
  result.skipped = std::move(pages.skipped);
  if (!pages.error.empty()) {
    result.error = pages.error;
    return result;
  }

  std::set<std::string> seen;
  std::deque<std::string> queue;  // site-relative paths still to read
  for (const fs::path& page : pages.files) {
    std::string relative = page.lexically_relative(site).generic_string();
    if (HasPrivatePart(relative) || !seen.insert(relative).second) continue;
    queue.push_back(std::move(relative));
  }
  while (!queue.empty()) {
    const std::string path = std::move(queue.front());
    queue.pop_front();
    const fs::path file = root / path;
    std::string error;
    const std::optional<std::string> bytes = ReadPageBytes(file, error);
    if (!bytes) {
      result.skipped.push_back({(site / path).string(), error});
      continue;
    }
    LocalFile local{path, bytes->size(), Sha256Hex(*bytes), IsPagePath(path, extensions)};
    std::vector<std::string> references;
    if (local.page) references = PageReferences(*bytes);
    else if (IEndsWith(path, ".css")) references = StyleReferences(*bytes);
    result.files.push_back(std::move(local));

    for (const std::string& address : references) {
      std::optional<std::string> target = ResolveReference(path, address);
      if (!target || HasPrivatePart(*target) || seen.count(*target)) continue;
      seen.insert(*target);
      // What a link leads to counts only when it stays in the folder and is an ordinary file.
      const fs::path real = fs::canonical(root / *target, ec);
      if (ec || !IsInside(real, root) || !fs::is_regular_file(real, ec)) continue;
      queue.push_back(std::move(*target));
    }
  }
  std::sort(result.files.begin(), result.files.end(), [](const LocalFile& a, const LocalFile& b) { return a.path < b.path; });
  return result;
}

}  // namespace vendix::publish
