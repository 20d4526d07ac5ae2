#include "catalogue/site_inventory.h"

#include <ostream>

#include "text/page_encoding.h"
#include "host/site_files.h"
#include "host/site_scan.h"

namespace vendix::catalogue {

SiteInventory TakeInventory(const std::vector<std::string>& paths, const std::optional<std::string>& extensionList,
                            std::string_view command, std::ostream& err,
                            const std::function<void(std::size_t done, std::size_t total)>& progress) {
  SiteInventory inventory;
  const std::string prefix = "vendix-form " + std::string(command) + ": ";
  std::vector<std::string> extensions = DefaultPageExtensions();
  if (extensionList) {
    const auto parsed = ParseExtensionList(*extensionList);
    if (!parsed) {
      err << prefix << "--ext takes extensions separated by commas, e.g. \"htm,html\"\n";
      return inventory;
    }
    extensions = *parsed;
  }
  if (paths.empty()) {
    err << prefix << "name at least one file or folder\n";
    return inventory;
  }
  const SiteFiles files = ListSiteFiles({paths.begin(), paths.end()}, extensions);
  if (!files.error.empty()) {
    err << prefix << files.error << '\n';
    return inventory;
  }
  for (const std::string& warning : files.warnings) err << prefix << "warning: " << warning << '\n';
  std::size_t done = 0;
  for (const auto& path : files.files) {
    if (progress) progress(done++, files.files.size());
    std::string error;
    std::optional<std::string> bytes = ReadPageBytes(path, error);
    if (!bytes) {
      err << prefix << "warning: skipped '" << path.string() << "': " << error << '\n';
      continue;
    }
    const DetectedEncoding encoding = DetectPageEncoding(*bytes);
    if (encoding.encoding == PageEncoding::Unsupported) {
      err << prefix << "warning: skipped '" << path.string() << "': it is encoded in " << PageEncodingName(encoding)
          << ", not UTF-8 or Windows-1252\n";
      continue;
    }
    const std::size_t page = inventory.pages++;
    for (ScannedProduct& product : ScanPage(std::move(*bytes), encoding.encoding))
      inventory.products.push_back(SiteProduct{path.string(), page, std::move(product), {}});
  }
  if (progress) progress(done, files.files.size());
  inventory.ok = true;
  return inventory;
}

}  // namespace vendix::catalogue
