#include "catalogue/catalogue_export.h"

#include <algorithm>
#include <filesystem>

#include "catalogue/catalogue_columns.h"
#include "host/catalogue_csv.h"
#include "host/site_files.h"
#include "host/site_scan.h"

namespace vendix::catalogue {

namespace {

namespace fs = std::filesystem;

// apply writes only pages named relative to the folder it runs in: a page named by an absolute
// path inside the current folder is written relative to it. A page is named one way only
// ("x.html", not "./x.html"), so that catalogues of one site exported apart name it alike.
std::string CataloguePath(const std::string& file) {
  const fs::path path(file);
  if (!path.is_absolute()) return PlainPagePath(file);
  std::error_code ec;
  const fs::path relative = path.lexically_normal().lexically_relative(fs::current_path(ec));
  if (ec || relative.empty() || *relative.begin() == "..") return file;
  return relative.string();
}

bool ApplyWouldRefuse(const fs::path& file) {
  return file.is_absolute() || std::any_of(file.begin(), file.end(), [](const fs::path& part) { return part == ".."; });
}

}  // namespace

ExportedCatalogue ExportCatalogue(const std::vector<SiteProduct>& products) {
  std::size_t optionCount = 0;
  for (const SiteProduct& p : products) optionCount = std::max(optionCount, p.product.options.size());

  ExportedCatalogue catalogue{std::string(csv::kUtf8Bom), std::nullopt};
  csv::AppendRecord(catalogue.text, CatalogueHeader(optionCount));
  for (const SiteProduct& p : products) {
    const CatalogueProduct product = ProductAsRead(p.product.fields, p.product.options);
    const std::string file = CataloguePath(p.file);
    if (!catalogue.outside && ApplyWouldRefuse(file)) catalogue.outside = file;
    csv::AppendRecord(catalogue.text,
                      CatalogueRow(file, PositionText(p.product), p.product.fingerprint, product, optionCount));
  }
  return catalogue;
}

}  // namespace vendix::catalogue
