/*
 * Reads a catalogue from a file or from memory, parses it as CSV, maps its header to columns and
 * groups the data rows by page. Each page's rows then go to one PageApplier, page by page in the
 * order the catalogue first names them, and the applier is flushed once at the end. Any failure
 * before a page is touched is told as a single Error notice and gives nullopt. Header names that
 * are not product keys are told as Warnings, and damage in the stored settings as StoreWarnings.
 */
#include "catalogue/catalogue_apply.h"

#include <map>
#include <ostream>
#include <utility>
#include <variant>

#include "catalogue/catalogue_columns.h"
#include "catalogue/stored_settings.h"
#include "host/catalogue_csv.h"
#include "host/site_files.h"

namespace vendix::catalogue {

std::optional<ApplyTotals> ApplyCatalogue(const std::string& catalogue, const std::vector<std::string>& extensions,
                                          bool dryRun, std::ostream& out, const ApplyNotices& notify,
                                          const Environment& env) {
  std::string error;
  const std::optional<std::string> text = ReadPageBytes(catalogue, error);
  if (!text) {
    notify({ApplyNotice::Kind::Error, 0, {}, {}, "cannot read '" + catalogue + "': " + error});
    return std::nullopt;
  }
  // An empty root opens the current folder, so the catalogue's file names are taken relative to
  // where the command runs.
  return ApplyCatalogueText(*text, catalogue, {}, extensions, dryRun, out, notify, env);
}

std::optional<ApplyTotals> ApplyCatalogueText(const std::string& text, const std::string& catalogue,
                                              const std::filesystem::path& root,
                                              const std::vector<std::string>& extensions, bool dryRun,
                                              std::ostream& out, const ApplyNotices& notify, const Environment& env) {
  using Kind = ApplyNotice::Kind;
  std::string error;
  const csv::Table table = csv::ParseTable(text);
  if (!table.error.empty()) {
    notify({Kind::Error, table.errorLine, {}, {}, table.error});
    return std::nullopt;
  }
  if (table.decodedFromWindows1252)
    notify({Kind::Warning, 0, {}, {}, catalogue + " is not UTF-8; it is read as Windows-1252"});
  CatalogueColumns columns;
  // Parse leaves `error` empty only when there is no header row at all, so that case gets the
  // "empty" message and a failed Parse gets its own reason.
  if (table.records.empty() || !columns.Parse(table.records.front().fields, error)) {
    notify({Kind::Error, 1, {}, {}, error.empty() ? "the catalogue is empty" : error});
    return std::nullopt;
  }
  // The file column must exist, because the loop below dereferences its cell without a check.
  if (!columns.file || !columns.position || !columns.fingerprint) {
    notify({Kind::Error, 1, {}, {}, "the catalogue needs the columns file, position and fingerprint, as 'export' writes them"});
    return std::nullopt;
  }
  for (const std::string& name : columns.ignored)
    notify({Kind::Warning, 0, {}, {}, "the column \"" + name + "\" is not a product key; it is ignored"});

  const FileHandle site = OpenFolder(root, error);
  if (!site) {
    notify({Kind::Error, 0, {}, {}, "cannot open the folder '" + (root.empty() ? "." : root.string()) + "': " + error});
    return std::nullopt;
  }

  // Rows by page, pages in the order the catalogue first names them. A page named two ways
  // ("two.html" and "./two.html", or two links of one file) is one page: saved twice from one
  // reading, the first save's edits would be lost.
  std::vector<std::string> files;
  std::map<std::string, std::vector<const csv::Record*>> byFile;
  std::map<std::string, std::string> pageOfPath;
  std::map<std::pair<dev_t, ino_t>, std::string> pageOfFile;
  for (auto it = table.records.begin() + 1; it != table.records.end(); ++it) {
    const std::string file = *columns.Cell(it->fields, columns.file);
    // The first spelling met of a plain path becomes the page's name; later spellings of the same
    // plain path reuse it.
    const auto [known, added] = pageOfPath.emplace(PlainPagePath(file), file);
    if (added) {
      // The page is looked up only on a path's first sighting. When it is found, its device and
      // inode map to the first name given to that file, so a second link to it joins the first
      // page. When it is not found, the row keeps its own name.
      const std::variant<WritablePage, std::string> found = FindWritablePage(site, file, extensions);
      if (const auto* page = std::get_if<WritablePage>(&found))
        known->second = pageOfFile.emplace(std::pair(page->identity.device, page->identity.inode), file).first->second;
    }
    auto& records = byFile[known->second];
    // A page enters `files` only with its first row, which keeps the catalogue's first-naming
    // order.
    if (records.empty()) files.push_back(known->second);
    records.push_back(&*it);
  }

  const auto storeWarning = [&notify](const SettingsWarning& warning) {
    notify({Kind::StoreWarning, 0, {}, {}, FormatWarning(warning)});
  };
  // Only a stored value of exactly 1 turns the format on; any other value leaves it off.
  const bool includeFormat = LoadStoredSettings(env, storeWarning).IncludeFormat == 1;
  ApplyTotals totals;
  PageApplier applier(columns, site, root, dryRun, includeFormat, extensions, out, notify, env, totals);
  for (const std::string& file : files) applier.Apply(file, byFile[file]);
  applier.Flush();
  return totals;
}

}  // namespace vendix::catalogue
