/*
 * Runs the export subcommand. TakeInventory gathers the product forms under the paths, and
 * ExportCatalogue turns them into catalogue text that goes to out or to the -o file. Skipped files
 * are reported even when the inventory then fails, and a file outside the current folder only
 * warns. The closing count goes to err, so out holds nothing but the CSV.
 */
#include <fstream>
#include <ostream>

#include "arg_parser.h"
#include "catalogue/catalogue_export.h"
#include "catalogue/site_inventory.h"
#include "commands.h"
#include "site_messages.h"

namespace vendix::cli {

namespace {

constexpr const char* kUsage =
    "Usage: vendix-form export PATH... [-o CATALOGUE.csv] [--ext LIST]\n"
    "Writes every product form of the pages under PATH (as 'scan' finds them) as a catalogue:\n"
    "CSV in UTF-8 with a header row, which opens in a spreadsheet as it is. Columns: file,\n"
    "position, fingerprint (the form as read), the product keys of a session file, and\n"
    "option1Name, option1Type, option1Value, ... Edit it and give it to 'apply'.\n"
    "Without -o (or with -o -) the catalogue goes to standard output.\n";

}  // namespace

int RunExport(const Args& args, std::ostream& out, std::ostream& err, const Environment&) {
  ArgParser parser;
  parser.Value("-o").Value("--ext").Flag("--help").Flag("-h");
  if (!parser.Parse(args)) {
    err << "vendix-form export: " << parser.error() << '\n' << kUsage;
    return kExitUsage;
  }
  if (parser.Has("--help") || parser.Has("-h")) {
    out << kUsage;
    return kExitOk;
  }
  // --ext is passed through unparsed; when it is absent the argument is std::nullopt.
  const SiteInventory site = TakeInventory(parser.positionals(), parser.Get("--ext"));
  for (const SkippedFile& skipped : site.skipped) err << SkippedMessage("export", skipped);
  if (!site.ok) {
    err << "vendix-form export: " << site.error << '\n' << kUsage;
    return kExitUsage;
  }
  // outside names a product file that lies outside the current folder, when there is one.
  const auto [text, outside] = ExportCatalogue(site.products);
  if (outside)
    err << "vendix-form export: warning: '" << *outside << "' lies outside the current folder; apply writes only "
        << "pages named relative to the folder it runs in, so export from a folder that holds the site\n";

  // A missing -o and "-o -" both mean standard output.
  const std::string target = parser.Get("-o").value_or("-");
  if (target == "-") {
    out << text;
  } else {
    // Binary mode keeps the catalogue's bytes as made, and trunc replaces any older file.
    std::ofstream stream(target, std::ios::binary | std::ios::trunc);
    // A file that failed to open also fails the write, so both end in this message.
    if (!stream.write(text.data(), static_cast<std::streamsize>(text.size())) || !stream.flush()) {
      err << "vendix-form export: cannot write '" << target << "'\n";
      return kExitFailure;
    }
  }
  // For a file target the count adds where it was written.
  err << "vendix-form export: " << site.products.size() << " product(s) from " << site.pages << " page(s)"
      << (target == "-" ? std::string() : " written to " + target) << '\n';
  return kExitOk;
}

}  // namespace vendix::cli
