#pragma once
// A site's products read for the Site panel, off the GUI thread, by the same core as
// `vendix-form scan`: the rows with all their problems, and the site-wide problems apart.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "host/site_checks.h"

namespace vendix::editor {

struct SiteScanResult {
  QString folder;
  std::vector<SiteProduct> products;  ///< `file` relative to the folder, in page order
  QStringList siteProblems;          ///< "FILE:LINE:COL: problem" for what only shows across pages
  QStringList warnings;              ///< pages skipped
  bool ok = false;
};

/// Scans `folder` as `vendix-form scan FOLDER` would; safe to run on any thread. `progress`
/// hears of each page read (pages done, pages in all).
SiteScanResult ScanSiteFolder(const QString& folder, const std::function<void(int done, int total)>& progress = {});

}  // namespace vendix::editor
