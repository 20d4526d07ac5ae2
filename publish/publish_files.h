#pragma once
// The files of a site that a publish sends: its pages and what they refer to inside its folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/site_files.h"

namespace vendix::publish {

struct LocalFile {
  std::string path;  ///< relative to the site's folder, "/" between names
  std::uint64_t size = 0;
  std::string sha256;
  bool page = false;  ///< one of the page extensions, else an asset (picture, style, script, font)
};

struct PublishFiles {
  std::vector<LocalFile> files;  ///< sorted by path
  std::vector<SkippedFile> skipped;
  std::string error;  ///< the folder cannot be listed; nothing is listed then
};

/// True for a name a publish never sends: hidden, a backup ("~", ".bak"), or a save's temporary.
bool IsPrivateName(std::string_view name);

/// The pages under `site` (the extensions `scan` takes) and the files in the folder they refer to,
/// a style sheet's own references included, each read once for its size and SHA-256. Hidden
/// files and folders, backups and temporary files are left out, and so is anything a symbolic
/// link leads to out of the folder.
PublishFiles ListPublishFiles(const std::filesystem::path& site);

}  // namespace vendix::publish
