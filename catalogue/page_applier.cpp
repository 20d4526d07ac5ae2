#include "catalogue/page_applier.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <thread>
#include <variant>

#include "catalogue/product_keys.h"
#include "files/atomic_file.h"
#include "host/form_reader.h"
#include "host/form_rewrite.h"
#include "host/html_scan.h"
#include "host/page_body.h"
#include "host/page_cut.h"
#include "host/page_file.h"
#include "host/site_checks.h"
#include "host/site_files.h"
#include "host/site_scan.h"
#include "host/unified_diff.h"

namespace vendix::catalogue {

void PageApplier::Apply(const std::string& file, const std::vector<const csv::Record*>& records) {
  std::variant<WritablePage, std::string> found = FindWritablePage(root_, file, extensions_);
  if (const std::string* why = std::get_if<std::string>(&found)) {
    for (const csv::Record* record : records) Refuse(file, *record, *why);
    return;
  }
  const WritablePage& page = std::get<WritablePage>(found);
  std::string error;
  std::optional<std::string> read = ReadFileAt(page.folder, page.name, page.identity, error);
  if (!read) {
    for (const csv::Record* record : records) Refuse(file, *record, "cannot read '" + file + "': " + error);
    return;
  }
  const std::string original = std::move(*read);
  const DetectedEncoding detected = DetectPageEncoding(original);
  if (detected.encoding == PageEncoding::Unsupported) {
    for (const csv::Record* record : records)
      Refuse(file, *record, "'" + file + "' is encoded in " + PageEncodingName(detected) + ", not UTF-8 or Windows-1252");
    return;
  }
  encoding_ = detected.encoding;
  bytes_ = original;
  const PageBody body = FindPageBody(bytes_);
  bodyBegin_ = body.begin;
  bodyEnd_ = body.end;

  // Forms are rewritten from the end of the page backwards, so that the positions of the rows
  // still to come stay where the export found them.
  std::vector<Row> rows;
  std::map<std::size_t, std::size_t> lineOfOffset;
  for (const csv::Record* record : records) {
    const std::string position = *columns_.Cell(record->fields, columns_.position);
    const auto offset = ParseCursorPosition(position, bytes_);
    if (!offset || *offset < bodyBegin_ || *offset > bodyEnd_) {
      Refuse(file, *record, "the position '" + position + "' lies outside the body of '" + file + "'");
      continue;
    }
    if (const auto [it, added] = lineOfOffset.emplace(*offset, record->line); !added) {
      Refuse(file, *record, "the same product as line " + std::to_string(it->second));
      continue;
    }
    rows.push_back({record, *offset});
  }
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.offset > b.offset; });

  std::size_t changed = 0;
  for (const Row& row : rows) changed += ApplyRow(file, row) ? 1 : 0;
  if (changed == 0) return;

  if (dryRun_) {
    out_ << UnifiedDiff(DecodePageText(original, encoding_), DecodePageText(bytes_, encoding_), "a/" + file,
                        "b/" + file);
    totals_.wouldWrite.push_back(file);
    ++totals_.pages;
    totals_.forms += changed;
    return;
  }
  pending_.push_back({(rootName_ / file).string(), file, page.identity, std::move(bytes_), changed, {}, false});
  if (pending_.size() >= kSavesAtOnce) Flush();
}

// Saves the pages waiting, several at a time: each save waits for the disk twice (the file and
// its folder), and the disk serves waits that come together much faster than one by one.
void PageApplier::Flush() {
  std::vector<std::thread> savers;
  for (PendingSave& save : pending_)
    savers.emplace_back([this, &save] { save.saved = Save(save); });
  for (std::thread& saver : savers) saver.join();
  for (const PendingSave& save : pending_) {
    if (save.saved) {
      ++totals_.pages;
      totals_.forms += save.changed;
    } else {
      notify_({ApplyNotice::Kind::NotSaved, 0, save.file, {},
               "cannot save '" + save.shown + "': " + save.error + "; its " + std::to_string(save.changed) +
                   " changed form(s) were not written"});
      totals_.saveFailed = true;
    }
  }
  pending_.clear();
}

// The page's folder is walked to again from the site's folder, and the page replaced only if it is
// still the file read: what was swapped in since, a symbolic link above all, is not written through.
bool PageApplier::Save(PendingSave& save) const {
  const FolderWalk walk = WalkToFolderOf(root_, save.file);
  switch (walk.failure) {
    case FolderWalk::Failure::None: return SaveFileAtomicallyIn(walk.folder, walk.name, save.bytes, save.error, save.identity);
    case FolderWalk::Failure::Link: save.error = "a folder on its way was replaced by a symbolic link since it was read"; break;
    case FolderWalk::Failure::Missing:
    case FolderWalk::Failure::NotFolder: save.error = "its folder was removed since it was read"; break;
    case FolderWalk::Failure::Outside:
    case FolderWalk::Failure::Other: save.error = walk.error; break;
  }
  return false;
}

void PageApplier::Refuse(const std::string& file, const csv::Record& record, std::string why, bool afterPlace) {
  notify_({ApplyNotice::Kind::Refused, record.line, file, *columns_.Cell(record.fields, columns_.position),
           std::move(why), afterPlace});
  ++totals_.refused;
}

void PageApplier::Warn(const std::string& file, const csv::Record& record, std::string why, bool afterPlace) {
  notify_({ApplyNotice::Kind::Warning, record.line, file, *columns_.Cell(record.fields, columns_.position),
           std::move(why), afterPlace});
}

// True when the row changed its form.
bool PageApplier::ApplyRow(const std::string& file, const Row& row) {
  const csv::Record& record = *row.record;
  const std::string where = file + ":" + *columns_.Cell(record.fields, columns_.position);
  const std::string_view body = std::string_view(bytes_).substr(bodyBegin_, bodyEnd_ - bodyBegin_);
  const PageCut cut = LocateCut(body, row.offset - bodyBegin_);
  if (cut.kind == PageCut::Kind::AtCursor) {
    Refuse(file, record, "there is no product form at " + where + " any more; export the catalogue again");
    return false;
  }
  const std::string_view rawTag = body.substr(cut.tagBegin, cut.tagEnd - cut.tagBegin);
  const std::string_view rawBlock = body.substr(cut.beforeEnd, cut.afterBegin - cut.beforeEnd);
  // The product as it stands, and as the row wants it.
  WizardModel model;
  ReadFormBlock(DecodePageText(rawBlock, encoding_), DecodePageText(rawTag, encoding_), model);
  const CatalogueProduct asRead = ProductAsRead(model.fields, *model.colOptions);
  CatalogueProduct wanted = asRead;
  columns_.Apply(record.fields, wanted);
  const bool stale = FormFingerprint(rawTag, rawBlock) != *columns_.Cell(record.fields, columns_.fingerprint);
  // A form that already holds what the row wants (a catalogue applied twice) needs nothing.
  if (stale && !SameProduct(asRead, wanted)) {
    Refuse(file, record, "the form at " + where + " changed since the export (its fingerprint differs); export "
                         "the catalogue again");
    return false;
  }
  if (stale || SameProduct(asRead, wanted)) return false;

  ScannedProduct checked;
  checked.fields = wanted.fields;
  checked.options = wanted.options;
  const std::vector<std::string> problems = CheckScannedProduct(checked, env_.numbers);
  if (!problems.empty()) {
    std::string text;
    for (const std::string& problem : problems) text += (text.empty() ? "" : "; ") + problem;
    Refuse(file, record, text, true);
    return false;
  }

  // The form is rewritten as UTF-8 and encoded back; it must come back byte for byte first.
  const std::size_t formBegin = cut.tagBegin;
  const std::string_view rawForm = body.substr(formBegin, cut.formEnd - formBegin);
  const std::string form = DecodePageText(rawForm, encoding_);
  if (EncodePageText(form, encoding_) != rawForm) {
    Refuse(file, record, "the form at " + where + " holds bytes that are not valid in the page's encoding, so "
                         "it cannot be written back as it is");
    return false;
  }
  const std::size_t cursor = DecodePageText(rawForm.substr(0, row.offset - bodyBegin_ - formBegin), encoding_).size();
  const ProductEdit edit = [&wanted](WizardFields& fields, OptionList& options, std::string& discount) {
    // Only the product's own fields: the form's target and quantity shape stay as read.
    for (const ProductFieldKey& key : kProductFieldKeys) fields.*(key.field) = wanted.fields.*(key.field);
    options = wanted.options;
    discount = wanted.discount;
  };
  const FormRewrite rewrite = RewriteProductForm(form, cursor, edit, env_.money, includeFormat_);
  if (!rewrite.done) {
    Refuse(file, record, rewrite.error, true);
    return false;
  }
  if (!rewrite.layoutKept)
    Warn(file, record, "the form at " + where + " is not in the layout the wizard writes; its product is written anew",
         false);
  for (const std::string& odd : CheckScannedMoney(checked, env_.numbers)) Warn(file, record, odd, true);
  const std::string encoded = EncodePageText(rewrite.form, encoding_);
  const std::size_t size = rawForm.size();
  bytes_.replace(bodyBegin_ + formBegin, size, encoded);
  bodyEnd_ = bodyEnd_ + encoded.size() - size;
  return true;
}

}  // namespace vendix::catalogue
