#pragma once
// An edited catalogue applied to the pages it names, rows grouped by page.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/apply_notice.h"
#include "catalogue/environment.h"
#include "catalogue/page_applier.h"

namespace vendix::catalogue {

/// Reads the catalogue file and applies its rows, each page once, in the order the catalogue
/// first names them; only pages with one of `extensions` are written. nullopt when the catalogue
/// cannot be read or lacks the columns file, position and fingerprint (an Error to `notify`).
std::optional<ApplyTotals> ApplyCatalogue(const std::string& catalogue, const std::vector<std::string>& extensions,
                                          bool dryRun, std::ostream& out, const ApplyNotices& notify,
                                          const Environment& env);

/// The same for a catalogue held in memory, named `name` where a notice names it, its files named relative
/// to `root` (the editor's site panel applies its edited rows so).
std::optional<ApplyTotals> ApplyCatalogueText(const std::string& text, const std::string& name,
                                              const std::filesystem::path& root,
                                              const std::vector<std::string>& extensions, bool dryRun,
                                              std::ostream& out, const ApplyNotices& notify, const Environment& env);

}  // namespace vendix::catalogue
