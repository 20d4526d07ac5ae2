#pragma once
// Applying a catalogue's rows to one page: each changed product's form generated again in the
// page's own encoding, the page saved once with all its changed forms.
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "catalogue/apply_notice.h"
#include "catalogue/catalogue_columns.h"
#include "catalogue/environment.h"
#include "files/folder.h"
#include "host/catalogue_csv.h"
#include "text/page_encoding.h"

namespace vendix::catalogue {

/// What applying a catalogue did; refusals and failed saves were noticed as they happened.
struct ApplyTotals {
  std::size_t pages = 0, forms = 0, refused = 0;
  bool saveFailed = false;
  std::vector<std::string> wouldWrite;  ///< a dry run's pages, in the order they were applied
};

/// Applies the rows of one page after another. A dry run prints a unified diff of each page on
/// `out` and saves nothing; refused rows, warnings and failed saves go to `notify`.
class PageApplier {
 public:
  /// Files are named relative to the open folder `root`, whose path `rootName` is for messages.
  PageApplier(const CatalogueColumns& columns, const FileHandle& root, std::filesystem::path rootName, bool dryRun,
              bool includeFormat, const std::vector<std::string>& extensions, std::ostream& out,
              const ApplyNotices& notify, const Environment& env, ApplyTotals& totals)
      : columns_(columns), root_(root), rootName_(std::move(rootName)), dryRun_(dryRun),
        includeFormat_(includeFormat), extensions_(extensions), out_(out), notify_(notify), env_(env),
        totals_(totals) {}

  /// Applies the rows naming `file`; its save may wait for Flush. A page is saved only if it is
  /// still the file read, reached the same way: one replaced meanwhile, by a symbolic link or a
  /// folder on its way replaced by one, is not saved.
  void Apply(const std::string& file, const std::vector<const csv::Record*>& records);
  /// Saves the pages waiting.
  void Flush();

 private:
  struct Row {
    const csv::Record* record;
    std::size_t offset = 0;
  };
  struct PendingSave;
  void Refuse(const std::string& file, const csv::Record& record, std::string why, bool afterPlace = false);
  void Warn(const std::string& file, const csv::Record& record, std::string why, bool afterPlace);
  bool Save(PendingSave& save) const;
  bool ApplyRow(const std::string& file, const Row& row);

  const CatalogueColumns& columns_;
  const FileHandle& root_;
  const std::filesystem::path rootName_;
  const bool dryRun_;
  const bool includeFormat_;
  const std::vector<std::string>& extensions_;
  std::ostream& out_;
  const ApplyNotices& notify_;
  const Environment& env_;
  ApplyTotals& totals_;
  struct PendingSave {
    std::string shown;  ///< the page's path, for messages
    std::string file;   ///< as the catalogue names it
    FileIdentity identity;
    std::string bytes;
    std::size_t changed = 0;
    std::string error;
    bool saved = false;
  };
  static constexpr std::size_t kSavesAtOnce = 32;
  std::vector<PendingSave> pending_;
  PageEncoding encoding_ = PageEncoding::Utf8;
  std::string bytes_;
  std::size_t bodyBegin_ = 0, bodyEnd_ = 0;
};

}  // namespace vendix::catalogue
