/*
 * Checks a site folder before publishing, looking only at the files a publish would send. It takes
 * an inventory of the site, reports the skipped files that would be sent, and runs CheckSite on
 * the remaining products. Each problem is gathered as "file:position: problem".
 */
#include "publish/publish_check.h"

#include <algorithm>

#include "catalogue/site_inventory.h"
#include "publish/publish_files.h"

namespace vendix::publish {

namespace {

// Pages a publish never sends (drafts hidden by a leading dot, backups) neither count nor stop it.
bool IsSent(const std::filesystem::path& site, const std::string& file) {
  // Every component of the path below the site is tested, so a private folder hides every file
  // under it.
  const std::filesystem::path relative = std::filesystem::path(file).lexically_relative(site);
  return std::none_of(relative.begin(), relative.end(),
                      [](const std::filesystem::path& part) { return IsPrivateName(part.string()); });
}

}  // namespace

SiteCheck CheckSiteBeforePublish(const std::filesystem::path& site, const NumberTest& numbers) {
  SiteCheck check;
  catalogue::SiteInventory inventory = catalogue::TakeInventory({site.string()}, std::nullopt);
  for (const SkippedFile& skipped : inventory.skipped)
    if (IsSent(site, skipped.path)) check.skipped.push_back(skipped);
  // A failed inventory returns its error along with the skipped files gathered so far, and the
  // products are not checked.
  if (!inventory.ok) {
    check.problems.push_back(inventory.error);
    return check;
  }
  // Products that are not sent are dropped before CheckSite, so they take no part in its checks.
  std::erase_if(inventory.products, [&](const SiteProduct& product) { return !IsSent(site, product.file); });
  CheckSite(inventory.products, numbers);
  for (const SiteProduct& product : inventory.products)
    for (const std::string& problem : product.problems)
      check.problems.push_back(product.file + ":" + PositionText(product.product) + ": " + problem);
  return check;
}

}  // namespace vendix::publish
