#pragma once
// The site check a publish runs first: what `scan` finds would break the cart once it is live.
#include <filesystem>
#include <string>
#include <vector>

#include "host/site_files.h"
#include "model/platform.h"

namespace vendix::publish {

struct SiteCheck {
  std::vector<std::string> problems;  ///< "PAGE:LINE:COL: problem", one each
  std::vector<SkippedFile> skipped;   ///< pages that could not be checked, and why
};

/// Every product's own problems and the site-wide ones (forms posting to another client code or
/// CGI directory than most, one part number priced differently, blocks of one form that differ),
/// with pages named as under `site`.
SiteCheck CheckSiteBeforePublish(const std::filesystem::path& site, const NumberTest& numbers);

}  // namespace vendix::publish
