#include "editor/site_scan_job.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>

#include "catalogue/catalogue_apply.h"
#include "catalogue/site_inventory.h"
#include "host/site_files.h"
#include "model/ascii_text.h"
#include "platform/qt_locale.h"

namespace vendix::editor {

namespace {

// Pages read by one call of the core: small enough for the first rows to show at once.
constexpr std::size_t kPagesPerRead = 8;

// Named within the folder, as the rows name their pages.
void AddSkipped(std::vector<SkippedFile>& to, const std::vector<SkippedFile>& skipped, const std::filesystem::path& root) {
  for (const SkippedFile& file : skipped)
    to.push_back({std::filesystem::path(file.path).lexically_relative(root).string(), file.reason});
}

}  // namespace

void ScanSiteFolder(const QString& folder, const std::function<void(SiteScanPart)>& deliver,
                    const std::function<bool()>& cancelled, int interval) {
  namespace fs = std::filesystem;
  using Clock = std::chrono::steady_clock;
  const fs::path root = QFile::encodeName(folder).toStdString();
  SiteScanPart part;
  std::vector<SkippedFile> skipped;
  // Listed once; the core reads the pages a few at a time so that the rows come as they are read.
  const SiteFiles files = ListSiteFiles({root}, DefaultPageExtensions());
  if (!files.error.empty()) {
    part.last = true;
    part.error = QString::fromStdString(files.error);
    deliver(std::move(part));
    return;
  }
  AddSkipped(skipped, files.skipped, root);
  // Made here: a locale's number test is not shared between threads.
  const QtNumberTest numbers;
  std::vector<SiteProduct> all;
  std::vector<std::vector<std::string>> own;  // each row's problems on its own
  std::vector<SiteProduct> rows;              // read, not delivered yet
  std::size_t pagesRead = 0;
  bool rowsDelivered = false;
  auto lastDelivery = Clock::now();
  const int total = static_cast<int>(files.files.size());
  for (std::size_t begin = 0; begin < files.files.size(); begin += kPagesPerRead) {
    if (cancelled && cancelled()) return;
    const std::size_t end = std::min(files.files.size(), begin + kPagesPerRead);
    catalogue::SiteInventory read = catalogue::TakeInventory(
        {files.files.begin() + static_cast<std::ptrdiff_t>(begin), files.files.begin() + static_cast<std::ptrdiff_t>(end)},
        std::nullopt);
    AddSkipped(skipped, read.skipped, root);
    for (SiteProduct& p : read.products) {
      p.page += pagesRead;  // counted across the calls, as the site checks compare pages
      // Named as within the folder, also in the problems that name another page.
      p.file = fs::path(p.file).lexically_relative(root).string();
      p.problems = CheckScannedProductOnSite(p.product, numbers);
      own.push_back(p.problems);
      all.push_back(p);
      rows.push_back(std::move(p));
    }
    pagesRead += read.pages;
    const auto now = Clock::now();
    // The first rows at once; then rows and progress now and then, also over pages without forms.
    if ((!rows.empty() && !rowsDelivered) || now - lastDelivery >= std::chrono::milliseconds(interval)) {
      SiteScanPart next;
      next.products = std::exchange(rows, {});
      next.pagesDone = static_cast<int>(end);
      next.pagesTotal = total;
      rowsDelivered = rowsDelivered || !next.products.empty();
      deliver(std::move(next));
      lastDelivery = now;
    }
  }
  if (cancelled && cancelled()) return;
  CheckSite(all, numbers);
  part.problems.reserve(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The problems not of the product alone are the site's.
    for (const std::string& problem : all[i].problems)
      if (std::find(own[i].begin(), own[i].end(), problem) == own[i].end())
        part.siteProblems << QString::fromStdString(all[i].file + ":" + PositionText(all[i].product) + ": " + problem);
    part.problems.push_back(std::move(all[i].problems));
  }
  part.products = std::move(rows);
  part.skipped = std::move(skipped);
  part.ok = true;
  part.last = true;
  part.pagesDone = part.pagesTotal = total;
  deliver(std::move(part));
}

QStringList SiteFolderChoices(const QString& pageFolder, const QString& home) {
  QStringList choices{QDir::cleanPath(pageFolder)};
  const QString top = QDir::cleanPath(home);
  const bool underHome = choices.front() == top || choices.front().startsWith(top.endsWith(u'/') ? top : top + u'/');
  while (!(underHome && choices.back() == top)) {
    const QString up = QFileInfo(choices.back()).path();
    if (up == choices.back()) break;  // the root
    choices << up;
  }
  return choices;
}

QString ProposedSiteFolder(const QStringList& choices, const std::function<bool(const QString&)>& holdsPages) {
  qsizetype at = 0;
  while (at + 2 < choices.size() && holdsPages(choices[at + 1])) ++at;
  return choices.value(at);
}

bool HoldsPages(const QString& folder) {
  const std::vector<std::string> extensions = DefaultPageExtensions();
  QDirIterator it(folder, QDir::Files);
  while (it.hasNext()) {
    const std::string name = QFile::encodeName(it.next()).toStdString();
    const std::string extension = std::filesystem::path(name).extension().string();
    if (std::any_of(extensions.begin(), extensions.end(), [&](const std::string& e) { return IEquals(e, extension); }))
      return true;
  }
  return false;
}

SiteApplied ApplySiteCatalogue(const SiteApply& apply, bool dryRun) {
  // Made on the thread that uses them, as the locale's are not shared between threads.
  const QtMoneyFormat money;
  const QtNumberTest numbers;
  std::istringstream in;
  const catalogue::Environment env{money, numbers, apply.settingsFile, in};
  std::ostringstream out;
  SiteApplied applied;
  const catalogue::ApplyNotices notify = [&applied](catalogue::ApplyNotice notice) {
    applied.notices.push_back(std::move(notice));
  };
  applied.totals = catalogue::ApplyCatalogueText(apply.catalogue, "site panel", apply.root, DefaultPageExtensions(),
                                                 dryRun, out, notify, env);
  applied.diff = out.str();
  return applied;
}

}  // namespace vendix::editor
