#pragma once
// The pages of a site: the files under the folders the user names, found without ever leaving
// those folders through a symbolic link.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "files/folder.h"

namespace vendix {

/// The page extensions looked for by default: .htm .html .shtml .php .asp
std::vector<std::string> DefaultPageExtensions();

/// Whether `path` is `folder` or lies below it, both canonical (compared part by part, so "/a/bc"
/// is not inside "/a/b").
bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

/// "htm,html" or ".htm, .HTML" as lower-case extensions with their dot; nullopt when the list
/// names none or holds an empty or odd entry.
std::optional<std::vector<std::string>> ParseExtensionList(std::string_view list);

/// A file or folder left out of a site, and why.
struct SkippedFile {
  std::string path;
  std::string reason;
};

struct SiteFiles {
  std::vector<std::filesystem::path> files;  ///< each file once, folders walked in name order
  std::vector<SkippedFile> skipped;
  std::string error;                         ///< a named path that does not exist; nothing is listed then
};

/// Files named directly are taken whatever their extension; folders are walked recursively for
/// files whose extension is one of `extensions` (ASCII case ignored). Symbolic links inside the
/// folders are not followed: what they lead to within the folders is listed by its own path, what
/// lies outside is skipped with a warning. Temporary files an interrupted save left are skipped.
SiteFiles ListSiteFiles(const std::vector<std::filesystem::path>& paths, const std::vector<std::string>& extensions);

/// "./shop//a.html" as "shop/a.html": "." and empty names dropped. A path with a root or a ".."
/// is kept as it is, as a ".." may lead back through a symbolic link.
std::string PlainPagePath(const std::string& file);

/// A page of the site found for writing: its folder held open, reached from the site's folder
/// without a symbolic link, and its name there.
struct WritablePage {
  FileHandle folder;
  std::string name;
  FileIdentity identity;  ///< the file found, so that a file put in its place later is refused
};

/// The page `file` under the open folder `root`, or why it may not be written as a page of the
/// site: it must be a relative path without a ".." component, name a regular file (no symbolic
/// link anywhere on its way, no device) and end in one of `extensions`.
std::variant<WritablePage, std::string> FindWritablePage(const FileHandle& root, const std::filesystem::path& file,
                                                         const std::vector<std::string>& extensions);

/// The whole of an ordinary file; nullopt with the reason in `error` otherwise.
std::optional<std::string> ReadPageBytes(const std::filesystem::path& path, std::string& error);

}  // namespace vendix
