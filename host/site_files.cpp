/*
 * Finds the pages of a site and checks a single page before it is written. ListSiteFiles first
 * resolves every named path, keeping the folders as roots. It then hands each path to a Walker,
 * which descends folders in name order and lists each canonical file and folder once. A symbolic
 * link is either dropped silently, when it points inside a root, or recorded as skipped.
 * FindWritablePage works differently: it checks a relative name by its text alone, then walks it
 * from an open folder handle and stats the last name. ParseExtensionList and DefaultPageExtensions
 * supply the extension list that both use.
 */
#include "host/site_files.h"

#include <algorithm>
#include <set>

#include "files/atomic_file.h"
#include "generate/text_helpers.h"
#include "model/ascii_text.h"

namespace vendix {

namespace fs = std::filesystem;

namespace {

// Holds the state of one listing: the canonical paths already met, so that a file or folder
// reached by two routes counts once, and `result`, which ListSiteFiles moves out at the end.
// `extensions_` is a reference, so the vector passed in must outlive the walker.
class Walker {
 public:
  Walker(const std::vector<std::string>& extensions, std::vector<fs::path> roots)
      : extensions_(extensions), roots_(std::move(roots)) {}

  // A file is keyed by its canonical path but listed by the path it was reached by. A later route
  // to the same canonical file adds nothing, so the first route in walk order is the one shown.
  void AddFile(const fs::path& shown, const fs::path& canonical) {
    if (seenFiles_.insert(canonical).second) result.files.push_back(shown);
  }

  // Every entry is read before any is visited and then sorted by filename, so the listing does not
  // depend on the order the folder reports. A child's canonical path is this folder's canonical
  // path plus its name; Visit resolves links again, so only entries that are not links keep that
  // path.
  void Walk(const fs::path& shown, const fs::path& canonical) {
    if (!seenFolders_.insert(canonical).second) return;  // reached twice, or a loop of links
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(shown, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
    // A read that fails partway still walks the entries already read; only a folder that yielded
    // nothing is abandoned after the warning.
    if (ec) {
      Warn(shown, "the folder cannot be read (" + ec.message() + ")");
      if (entries.empty()) return;
    }
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path().filename() < b.path().filename(); });
    for (const fs::directory_entry& entry : entries) Visit(entry.path(), canonical / entry.path().filename());
  }

  SiteFiles result;

 private:
  // symlink_status looks at the entry itself, so a link is caught before status would follow it. A
  // link is never descended or listed. It is warned about only when its target lies outside every
  // root and is a page or a folder; any other link is dropped without a word.
  void Visit(const fs::path& path, fs::path canonical) {
    if (IsSaveTemporary(path.filename().string())) return;
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(path, ec);
    if (fs::is_symlink(own)) {
      canonical = fs::canonical(path, ec);
      if (ec) {
        if (IsPage(path)) Warn(path, "a symbolic link that leads nowhere");
        return;
      }
      // A link within the named folders leads to what the walk reaches by its own path anyway.
      if (std::none_of(roots_.begin(), roots_.end(), [&](const fs::path& root) { return IsInsideFolder(canonical, root); }))
        if (IsPage(path) || fs::is_directory(canonical, ec)) Warn(path, "a symbolic link out of the given folders");
      return;
    }
    // Anything that is neither a folder nor a regular file with a page extension, such as a device
    // or a file with another extension, is left out without a warning.
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) Walk(path, canonical);
    else if (fs::is_regular_file(status) && IsPage(path)) AddFile(path, canonical);
  }

  // Compares only the last extension, ignoring case: "a.HTML" matches ".html", while "a.html.bak"
  // has ".bak" and does not.
  bool IsPage(const fs::path& path) const {
    const std::string extension = path.extension().string();
    return std::any_of(extensions_.begin(), extensions_.end(),
                       [&](const std::string& e) { return IEquals(e, extension); });
  }

  void Warn(const fs::path& path, const std::string& why) {
    result.skipped.push_back({path.string(), why});
  }

  const std::vector<std::string>& extensions_;
  std::vector<fs::path> roots_;
  std::set<fs::path> seenFiles_;
  std::set<fs::path> seenFolders_;
};

}  // namespace

// Both paths must be canonical, because a trailing separator adds an empty final component and
// would make a folder fail to contain itself. A folder with no components contains every path, and
// a path equal to the folder counts as inside it.
bool IsInsideFolder(const fs::path& path, const fs::path& folder) {
  auto p = path.begin();
  for (const fs::path& part : folder) {
    if (p == path.end() || *p != part) return false;
    ++p;
  }
  return true;
}

std::vector<std::string> DefaultPageExtensions() { return {".htm", ".html", ".shtml", ".php", ".asp"}; }

std::optional<std::vector<std::string>> ParseExtensionList(std::string_view list) {
  std::vector<std::string> extensions;
  for (std::string_view entry : Pieces(list, ',')) {
    entry = TrimBlanks(entry);
    if (entry.starts_with('.')) entry.remove_prefix(1);
    // One bad entry rejects the whole list, not just that entry. Only one leading dot is removed,
    // so "..htm" still holds a dot and is refused. Duplicate entries are kept.
    if (entry.empty() || entry.find_first_of("./\\*? ") != npos) return std::nullopt;
    std::string extension = "." + std::string(entry);
    for (char& c : extension) c = AsciiLower(c);
    extensions.push_back(std::move(extension));
  }
  return extensions;
}

// Every path is resolved before any walk. A path that does not exist therefore returns only the
// error, and all roots are known when links are judged. Named files go straight to AddFile, so
// neither IsPage nor IsSaveTemporary applies to them.
SiteFiles ListSiteFiles(const std::vector<fs::path>& paths, const std::vector<std::string>& extensions) {
  // Every named folder is known before the walk, so a link from one into another is followed.
  std::vector<fs::path> roots;
  std::vector<std::pair<fs::path, fs::path>> named;  // as given, canonical
  for (const fs::path& path : paths) {
    std::error_code ec;
    const fs::path canonical = fs::canonical(path, ec);
    if (ec) {
      SiteFiles failed;
      failed.error = "'" + path.string() + "': no such file or folder";
      return failed;
    }
    if (fs::is_directory(canonical, ec)) roots.push_back(canonical);
    named.emplace_back(path, canonical);
  }
  Walker walker(extensions, roots);
  for (const auto& [path, canonical] : named) {
    std::error_code ec;
    if (fs::is_directory(canonical, ec)) walker.Walk(path, canonical);
    else walker.AddFile(path, canonical);
  }
  return std::move(walker.result);
}

// "shop/" gives "shop". A path that reduces to nothing, such as ".", is returned unchanged.
std::string PlainPagePath(const std::string& file) {
  const fs::path path(file);
  if (path.has_root_path()) return file;
  fs::path plain;
  for (const fs::path& part : path) {
    if (part == "..") return file;
    if (!part.empty() && part != ".") plain /= part;
  }
  return plain.empty() ? file : plain.string();
}

// Checks run in order: an empty name, a root, a "..", the extension, then the file system. A name
// refused by its text alone never touches the disk. A refusal is returned as a message; success
// returns the open folder, the name and the identity of the file found.
std::variant<WritablePage, std::string> FindWritablePage(const FileHandle& root, const fs::path& file,
                                                         const std::vector<std::string>& extensions) {
  // A catalogue may come from anywhere: like patch, nothing outside the folder it runs in is written.
  if (file.empty()) return "it names no file";
  const std::string named = "'" + file.string() + "'";
  // is_absolute can be false for a path that still has a root name or root directory, so both are
  // tested.
  if (file.is_absolute() || file.has_root_path())
    return named + " is an absolute path; only pages named relative to the current folder are written";
  for (const fs::path& part : file)
    if (part == "..") return named + " holds a '..' component; only pages inside the current folder are written";
  const std::string extension = file.extension().string();
  if (std::none_of(extensions.begin(), extensions.end(), [&](const std::string& e) { return IEquals(e, extension); })) {
    std::string list;
    for (const std::string& e : extensions) list += (list.empty() ? "" : " ") + e;
    return named + " is not a page (" + list + ")";
  }
  // Walked one name at a time from the folder held open, so no link is followed, now or when saved.
  FolderWalk walk = WalkToFolderOf(root, file);
  // Missing and NotFolder both read as "does not exist"; Outside and Other both pass on the walk's
  // own error text.
  switch (walk.failure) {
    case FolderWalk::Failure::None: break;
    case FolderWalk::Failure::Link: return named + " lies behind a symbolic link";
    case FolderWalk::Failure::Missing:
    case FolderWalk::Failure::NotFolder: return named + " does not exist";
    case FolderWalk::Failure::Outside:
    case FolderWalk::Failure::Other: return "cannot read " + named + ": " + walk.error;
  }
  // The last name is looked up in the folder the walk holds open. A link is refused first, then
  // anything that is not a regular file; the identity comes from this same stat.
  const std::optional<struct stat> status = StatAt(walk.folder, walk.name);
  if (!status) return named + " does not exist";
  if (S_ISLNK(status->st_mode)) return named + " is a symbolic link";
  if (!S_ISREG(status->st_mode)) return named + " is not a regular file";
  return WritablePage{std::move(walk.folder), std::move(walk.name), IdentityOf(*status)};
}

// On success `error` is left as it was, so callers must test the optional, not the string.
std::optional<std::string> ReadPageBytes(const fs::path& path, std::string& error) {
  FileBytes file = ReadFileBytes(path);
  if (!file.bytes) error = std::move(file.error);
  return std::move(file.bytes);
}

}  // namespace vendix
