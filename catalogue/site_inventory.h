#pragma once
// The products of the pages under the paths a site command names, read once for scan and export.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/site_checks.h"
#include "host/site_files.h"

namespace vendix::catalogue {

struct SiteInventory {
  std::vector<SiteProduct> products;
  std::size_t pages = 0;             ///< pages read
  std::vector<SkippedFile> skipped;  ///< pages and folders left out, in the order met
  bool ok = false;                   ///< false after a bad extension list, no paths or a path missing
  std::string error;                 ///< why, when not ok
};

/// Lists the pages under `paths` with the extensions of `extensionList` (`--ext`: "htm,html"; none: the default ones) and reads
/// every product on them. Pages that cannot be read, or are in an encoding other than UTF-8 and
/// Windows-1252, are skipped, each named in `skipped`. `progress` hears of each page read (pages
/// done, pages listed), for a window showing a long scan.
SiteInventory TakeInventory(const std::vector<std::string>& paths, const std::optional<std::string>& extensionList,
                            const std::function<void(std::size_t done, std::size_t total)>& progress = {});

}  // namespace vendix::catalogue
