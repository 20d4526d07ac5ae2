#include "publish/publish_files.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "files/atomic_file.h"
#include "host/site_files.h"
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

struct ReadFile {
  LocalFile file;
  std::vector<std::string> references;
  std::string error;
};

ReadFile Read(const fs::path& root, const std::string& path, const std::vector<std::string>& extensions) {
  ReadFile read;
  const std::optional<std::string> bytes = ReadPageBytes(root / path, read.error);
  if (!bytes) return read;
  read.file = {path, bytes->size(), Sha256Hex(*bytes), IsPagePath(path, extensions)};
  if (read.file.page) read.references = PageReferences(*bytes);
  else if (IEndsWith(path, ".css")) read.references = StyleReferences(*bytes);
  return read;
}

// Reading and hashing take most of a plan's time: the files are shared among a few threads.
std::vector<ReadFile> ReadAll(const fs::path& root, const std::vector<std::string>& paths,
                              const std::vector<std::string>& extensions) {
  std::vector<ReadFile> read(paths.size());
  std::atomic<std::size_t> nextIndex{0};
  auto work = [&] {
    for (std::size_t i; (i = nextIndex++) < paths.size();) read[i] = Read(root, paths[i], extensions);
  };
  const std::size_t threads = std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), 4, paths.size() / 8 + 1});
  std::vector<std::jthread> helpers;
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  return read;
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
  std::vector<std::string> round;  // site-relative paths to read next: the pages, then what they refer to
  for (const fs::path& page : pages.files) {
    std::string relative = page.lexically_relative(site).generic_string();
    if (HasPrivatePart(relative) || !seen.insert(relative).second) continue;
    round.push_back(std::move(relative));
  }
  while (!round.empty()) {
    std::vector<ReadFile> read = ReadAll(root, round, extensions);
    std::vector<std::string> next;
    for (std::size_t i = 0; i < round.size(); ++i) {
      if (!read[i].error.empty()) {
        result.skipped.push_back({(site / round[i]).string(), read[i].error});
        continue;
      }
      result.files.push_back(std::move(read[i].file));
      for (const std::string& address : read[i].references) {
        std::optional<std::string> target = ResolveReference(round[i], address);
        if (!target || HasPrivatePart(*target) || seen.count(*target)) continue;
        seen.insert(*target);
        // What a link leads to counts only when it stays in the folder and is an ordinary file.
        const fs::path real = fs::canonical(root / *target, ec);
        if (ec || !IsInsideFolder(real, root) || !fs::is_regular_file(real, ec)) continue;
        next.push_back(std::move(*target));
      }
    }
    round = std::move(next);
  }
  std::sort(result.files.begin(), result.files.end(), [](const LocalFile& a, const LocalFile& b) { return a.path < b.path; });
  return result;
}

}  // namespace vendix::publish
