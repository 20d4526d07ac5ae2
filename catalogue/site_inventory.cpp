/*
 * Turns the files and folders a site command names into one inventory of products. It settles the
 * extension list, then has ListSiteFiles gather the pages. It reads each page's bytes, detects the
 * encoding and passes supported pages to ScanPage. Pages that fail are added to skipped after
 * whatever ListSiteFiles left out, and only a run that reaches the end sets ok.
 */
#include "catalogue/site_inventory.h"

#include "host/site_scan.h"
#include "text/page_encoding.h"

namespace vendix::catalogue {

SiteInventory TakeInventory(const std::vector<std::string>& paths, const std::optional<std::string>& extensionList,
                            const std::function<void(std::size_t done, std::size_t total)>& progress) {
  SiteInventory inventory;
  std::vector<std::string> extensions = DefaultPageExtensions();
  if (extensionList) {
    // The extension list is checked before the paths, so a bad --ext is reported even when no path
    // is given.
    const auto parsed = ParseExtensionList(*extensionList);
    if (!parsed) {
      inventory.error = "--ext takes extensions separated by commas, e.g. \"htm,html\"";
      return inventory;
    }
    extensions = *parsed;
  }
  if (paths.empty()) {
    inventory.error = "name at least one file or folder";
    return inventory;
  }
  const SiteFiles files = ListSiteFiles({paths.begin(), paths.end()}, extensions);
  if (!files.error.empty()) {
    inventory.error = files.error;
    return inventory;
  }
  inventory.skipped = files.skipped;
  std::size_t done = 0;
  for (const auto& path : files.files) {
    if (progress) progress(done++, files.files.size());
    std::string error;
    std::optional<std::string> bytes = ReadPageBytes(path, error);
    if (!bytes) {
      inventory.skipped.push_back({path.string(), error});
      continue;
    }
    const DetectedEncoding encoding = DetectPageEncoding(*bytes);
    if (encoding.encoding == PageEncoding::Unsupported) {
      inventory.skipped.push_back(
          {path.string(), "it is encoded in " + PageEncodingName(encoding) + ", not UTF-8 or Windows-1252"});
      continue;
    }
    // pages counts only pages that were scanned, and each product keeps its page's index: with one
    // unreadable page first, the next page's products carry 0.
    const std::size_t page = inventory.pages++;
    for (ScannedProduct& product : ScanPage(std::move(*bytes), encoding.encoding))
      inventory.products.push_back(SiteProduct{path.string(), page, std::move(product), {}});
  }
  // A last call with done equal to total marks the end: three pages give 0/3, 1/3, 2/3, then 3/3.
  if (progress) progress(done, files.files.size());
  inventory.ok = true;
  return inventory;
}

}  // namespace vendix::catalogue
