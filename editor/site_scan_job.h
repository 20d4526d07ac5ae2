#pragma once
// The Site panel's work off the GUI thread, by the same core as `vendix-form scan` and `apply`: a
// site's rows in parts of a few pages as they are read, then all their problems and the site-wide
// problems apart, which need every page; the edited rows applied to the pages; and the folder a
// page's site is scanned from.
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

/// The folders a site may be scanned from for a page in `pageFolder`: that folder, then its
/// parents, up to the home folder `home` when the page lies under it, else up to the root.
QStringList SiteFolderChoices(const QString& pageFolder, const QString& home);

/// The folder proposed of `choices` (SiteFolderChoices): the highest reached by climbing from the
/// page's folder while the next one up holds pages. The last choice (the home folder or the root)
/// is never climbed to: scanned whole, it would hold far more than the site.
QString ProposedSiteFolder(const QStringList& choices, const std::function<bool(const QString&)>& holdsPages);

/// Whether `folder` holds a page directly; its subfolders are not looked into.
bool HoldsPages(const QString& folder);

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
