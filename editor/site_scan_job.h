#pragma once
// The Site panel's work off the GUI thread, by the same core as `vendix-form scan` and `apply`: a
// site's rows in parts of a few pages as they are read, then all their problems and the site-wide
// problems apart, which need every page; and the edited rows applied to the pages.
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/apply_notice.h"
#include "catalogue/page_applier.h"
#include "host/site_checks.h"
#include "host/site_files.h"

namespace vendix::editor {

struct SiteScanPart {
  std::vector<SiteProduct> products;  ///< the next rows, `file` relative to the folder, in page order
  int pagesDone = 0;
  int pagesTotal = 0;
  bool last = false;
  // The last part only:
  std::vector<std::vector<std::string>> problems;  ///< every row's problems, those across pages included
  QStringList siteProblems;                        ///< "FILE:LINE:COL: problem" for what only shows across pages
  std::vector<SkippedFile> skipped;                ///< pages and folders left out, paths within the folder
  QString error;                                   ///< why the folder could not be listed
  bool ok = false;
};

/// Scans `folder` as `vendix-form scan FOLDER` would; safe to run on any thread. `deliver` hears
/// the parts in page order: one as soon as the first rows are read, then one every `interval`
/// milliseconds at most, then the last. `cancelled`, asked between pages, ends the scan without a
/// last part.
void ScanSiteFolder(const QString& folder, const std::function<void(SiteScanPart)>& deliver,
                    const std::function<bool()>& cancelled = {}, int interval = 50);

/// A catalogue of edited rows applied to the pages under `root`, as `vendix-form apply` would.
struct SiteApply {
  std::string catalogue;
  std::filesystem::path root;
  std::filesystem::path settingsFile;  ///< the user's settings, for the money format
};
struct SiteApplied {
  std::optional<catalogue::ApplyTotals> totals;
  std::string diff;  ///< a dry run's
  std::vector<catalogue::ApplyNotice> notices;  ///< refused rows, warnings and failed saves
};
/// Runs `apply` (a dry run: the diff, nothing written); safe to run on any thread.
SiteApplied ApplySiteCatalogue(const SiteApply& apply, bool dryRun);

}  // namespace vendix::editor
