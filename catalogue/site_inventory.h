#pragma once
// The products of the pages under the paths a site command names, read once for scan and export.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/site_checks.h"

namespace vendix::catalogue {

struct SiteInventory {
  std::vector<SiteProduct> products;
  std::size_t pages = 0;  ///< pages read
  bool ok = false;        ///< false after a bad extension list or no paths, reported on `err`
};

/// Lists the pages under `paths` with the extensions of `extensionList` (`--ext`: "htm,html"; none: the default ones) and reads
/// every product on them. Pages that cannot be read, or are in an encoding other than UTF-8 and
/// Windows-1252, are skipped with one warning each. `progress` hears of each page read (pages
/// done, pages listed), for a window showing a long scan.
SiteInventory TakeInventory(const std::vector<std::string>& paths, const std::optional<std::string>& extensionList,
                            std::string_view command, std::ostream& err,
                            const std::function<void(std::size_t done, std::size_t total)>& progress = {});

}  // namespace vendix::catalogue
