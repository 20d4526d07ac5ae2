#pragma once
// The pages of a site: the files under the folders the user names, found without ever leaving
// those folders through a symbolic link.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendix {

/// The page extensions looked for by default: .htm .html .shtml .php .asp
std::vector<std::string> DefaultPageExtensions();

/// "htm,html" or ".htm, .HTML" as lower-case extensions with their dot; nullopt when the list
/// names none or holds an empty or odd entry.
std::optional<std::vector<std::string>> ParseExtensionList(std::string_view list);

struct SiteFiles {
  std::vector<std::filesystem::path> files;  ///< each file once, folders walked in name order
  std::vector<std::string> warnings;         ///< one line per thing skipped
  std::string error;                         ///< a named path that does not exist; nothing is listed then
};

/// Files named directly are taken whatever their extension; folders are walked recursively for
/// files whose extension is one of `extensions` (ASCII case ignored). Symbolic links inside the
/// folders are not followed: what they lead to within the folders is listed by its own path, what
/// lies outside is skipped with a warning.
SiteFiles ListSiteFiles(const std::vector<std::filesystem::path>& paths, const std::vector<std::string>& extensions);

/// Why `file` may not be written as a page of the site a command runs in, or nullopt when it
/// may: it must be a relative path without a ".." component, name a regular file (no symbolic
/// link anywhere on its way, no device) and end in one of `extensions`. With a `root` the file is
/// named relative to that folder instead of the current one.
std::optional<std::string> WhyNotWritablePage(const std::filesystem::path& file,
                                              const std::vector<std::string>& extensions,
                                              const std::filesystem::path& root = {});

/// The whole of an ordinary file; nullopt with the reason in `error` otherwise.
std::optional<std::string> ReadPageBytes(const std::filesystem::path& path, std::string& error);

}  // namespace vendix
