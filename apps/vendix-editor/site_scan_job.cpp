#include "apps/vendix-editor/site_scan_job.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "catalogue/site_inventory.h"
#include "platform/qt_locale.h"

namespace vendix::editor {

SiteScanResult ScanSiteFolder(const QString& folder, const std::function<void(int done, int total)>& progress) {
  namespace fs = std::filesystem;
  SiteScanResult result;
  result.folder = folder;
  const fs::path root = QFile::encodeName(folder).toStdString();
  std::ostringstream err;
  const auto pages = [&progress](std::size_t done, std::size_t total) {
    if (progress) progress(static_cast<int>(done), static_cast<int>(total));
  };
  catalogue::SiteInventory inventory = catalogue::TakeInventory({root.string()}, std::nullopt, "scan", err, pages);
  for (const QString& line : QString::fromStdString(err.str()).split(u'\n', Qt::SkipEmptyParts))
    result.warnings << line.section(QStringLiteral(": "), 1);
  result.ok = inventory.ok;
  // Made here: a locale's number test is not shared between threads.
  const QtNumberTest numbers;
  // Named as within the folder, also in the problems that name another page.
  for (SiteProduct& p : inventory.products) p.file = fs::path(p.file).lexically_relative(root).string();
  CheckSite(inventory.products, numbers);
  for (SiteProduct& p : inventory.products) {
    // The problems not of the product alone are the site's.
    const std::vector<std::string> own = CheckScannedProduct(p.product, numbers);
    for (const std::string& problem : p.problems)
      if (std::find(own.begin(), own.end(), problem) == own.end())
        result.siteProblems << QString::fromStdString(p.file + ":" + PositionText(p.product) + ": " + problem);
  }
  result.products = std::move(inventory.products);
  return result;
}

}  // namespace vendix::editor
