#include "publish/publish_check.h"

#include "catalogue/site_inventory.h"

namespace vendix::publish {

SiteCheck CheckSiteBeforePublish(const std::filesystem::path& site, const NumberTest& numbers) {
  SiteCheck check;
  catalogue::SiteInventory inventory = catalogue::TakeInventory({site.string()}, std::nullopt);
  for (const SkippedFile& skipped : inventory.skipped) check.warnings.push_back(skipped.path + ": " + skipped.reason);
  if (!inventory.ok) {
    check.problems.push_back(inventory.error);
    return check;
  }
  CheckSite(inventory.products, numbers);
  for (const SiteProduct& product : inventory.products)
    for (const std::string& problem : product.problems)
      check.problems.push_back(product.file + ":" + PositionText(product.product) + ": " + problem);
  return check;
}

}  // namespace vendix::publish
