/*
 * Runs the apply subcommand. It parses the options, settles the page extensions and hands the
 * catalogue to ApplyCatalogue, which reports each refused row through a callback that writes
 * ApplyMessage to err. Afterwards it lists the files a dry run would write and prints the totals.
 * The exit status is usage when no totals come back, failure when any row was refused or a save
 * failed, and success otherwise.
 */
#include <optional>
#include <ostream>

#include "arg_parser.h"
#include "catalogue/catalogue_apply.h"
#include "commands.h"
#include "site_messages.h"
#include "host/site_files.h"

namespace vendix::cli {

namespace {

constexpr const char* kUsage =
    "Usage: vendix-form apply CATALOGUE.csv [--dry-run] [--ext LIST]\n"
    "Rewrites every product whose row in an edited catalogue (made by 'export') differs from its\n"
    "form: the form is read at the row's position and the product's part of it generated again,\n"
    "in the page's own encoding; each page is saved once, all its changed forms together.\n"
    "A row whose form changed since the export, or whose product fails the wizard's checks, is\n"
    "refused with its line number; the other rows go on. Rows that change nothing touch nothing.\n"
    "Only pages inside the current folder are written: a row whose file is an absolute path,\n"
    "holds a '..', is a symbolic link or no regular file, or lacks a page extension (those scan\n"
    "looks for, or --ext LIST) is refused.\n"
    "--dry-run prints a unified diff of what would change (in UTF-8), then each file it would\n"
    "write, and writes nothing.\n"
    "Exit status: 0 every row applied or unchanged, 1 a row refused or a page not saved, 2 bad input.\n";

}  // namespace

int RunApply(const Args& args, std::ostream& out, std::ostream& err, const Environment& env) {
  ArgParser parser;
  parser.Flag("--dry-run").Value("--ext").Flag("--help").Flag("-h");
  // A parse error prints the reason, then the usage.
  if (!parser.Parse(args)) {
    err << "vendix-form apply: " << parser.error() << '\n' << kUsage;
    return kExitUsage;
  }
  if (parser.Has("--help") || parser.Has("-h")) {
    out << kUsage;
    return kExitOk;
  }
  // Both no catalogue and several catalogues are refused.
  if (parser.positionals().size() != 1) {
    err << "vendix-form apply: give exactly one CATALOGUE\n" << kUsage;
    return kExitUsage;
  }
  // The defaults hold unless --ext is given. A list that ParseExtensionList rejects is a usage
  // error, not a fallback to the defaults.
  std::vector<std::string> extensions = DefaultPageExtensions();
  if (const auto list = parser.Get("--ext")) {
    const auto parsed = ParseExtensionList(*list);
    if (!parsed) {
      err << "vendix-form apply: --ext takes extensions separated by commas, e.g. \"htm,html\"\n" << kUsage;
      return kExitUsage;
    }
    extensions = *parsed;
  }
  const bool dryRun = parser.Has("--dry-run");
  const std::string& catalogue = parser.positionals().front();
  // The callback writes each notice as it comes, so refusals appear on err before the totals
  // appear on out.
  const std::optional<ApplyTotals> applied = ApplyCatalogue(
      catalogue, extensions, dryRun, out, [&](const ApplyNotice& notice) { err << ApplyMessage(catalogue, notice); },
      env);
  // An empty result from ApplyCatalogue is returned as a usage status rather than a failure.
  if (!applied) return kExitUsage;
  const ApplyTotals& totals = *applied;
  for (const std::string& file : totals.wouldWrite) out << "would write " << file << '\n';

  // Under --dry-run the same counts are printed with a prefix saying nothing was written.
  out << (dryRun ? "dry run, nothing written: " : "") << "pages changed: " << totals.pages
      << ", forms changed: " << totals.forms << ", rows refused: " << totals.refused << '\n';
  return totals.refused > 0 || totals.saveFailed ? kExitFailure : kExitOk;
}

}  // namespace vendix::cli
