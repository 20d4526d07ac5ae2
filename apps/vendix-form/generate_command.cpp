/*
 * Runs the generate subcommand. Options become SessionOverrides, and a session file or standard
 * input is loaded and turned into HTML by GenerateLoadedSession. The HTML is printed with whatever
 * status comes back. With --csv, CatalogueSessionText makes session text from the catalogue's
 * rows, and that text is fed back in as standard input through a new Environment.
 */
#include <ostream>
#include <sstream>

#include "arg_parser.h"
#include "catalogue/catalogue_session.h"
#include "catalogue/session.h"
#include "commands.h"
#include "model/product_checks.h"

namespace vendix::cli {

namespace {

constexpr const char* kHelp =
    "Usage: vendix-form generate [FILE|-] [options]\n"
    "Prints the HTML code the wizard makes for the products of a session file (JSON; '-' or no\n"
    "FILE reads standard input). Flags override the file, the file overrides your settings.\n"
    "\n"
    "  --client-code C        the shop's client code at the cart\n"
    "  --cgi-dir D            the CGI directory, ending in '/'\n"
    "  --format | --no-format with or without formatting tags\n"
    "  --single | --multi     one form per product, or one form for all\n"
    "  --template FILE        pour each product into this template file\n"
    "  --target T             frame target of the form\n"
    "  --hide-qty             hidden quantity field\n"
    "  --qty-drop             quantity drop-down from each product's qty list (e.g. \"1;2;5\")\n"
    "  --csv CATALOGUE        the products are the rows of a catalogue (CSV with a header row of\n"
    "                         product keys, e.g. one 'export' wrote); FILE is then optional\n";

// Amounts the checks let through but shoppers would read oddly are named; the form is made as typed.
GenerateResult Generate(const std::string& file, const SessionOverrides& overrides, std::ostream& err,
                        const Environment& env) {
  // The money warnings are printed before the status is checked, so they appear even when loading
  // failed.
  LoadedSession loaded = LoadSessionFile(file, overrides, err, env);
  for (const ProductProblem& odd : CheckMoney(loaded.model.colItems, env.numbers))
    err << "vendix-form: warning: " << FormatProblem(odd) << '\n';
  if (loaded.status != kExitOk) {
    GenerateResult result;
    result.status = loaded.status;
    return result;
  }
  return GenerateLoadedSession(loaded, overrides, err, env);
}

}  // namespace

int RunGenerate(const Args& args, std::ostream& out, std::ostream& err, const Environment& env) {
  ArgParser parser;
  parser.Value("--client-code").Value("--cgi-dir").Value("--template").Value("--target").Value("--csv");
  parser.Flag("--format").Flag("--no-format").Flag("--single").Flag("--multi").Flag("--hide-qty").Flag("--qty-drop");
  parser.Flag("--help").Flag("-h");
  if (!parser.Parse(args)) {
    err << "vendix-form generate: " << parser.error() << "\nRun 'vendix-form generate --help' for usage.\n";
    return kExitUsage;
  }
  if (parser.Has("--help") || parser.Has("-h")) {
    out << kHelp;
    return kExitOk;
  }
  // No positional means standard input, and two or more are refused.
  if (parser.positionals().size() > 1) {
    err << "vendix-form generate: one session file at most\n";
    return kExitUsage;
  }
  // Each pair is checked only as a pair; one of either alone is fine.
  if ((parser.Has("--format") && parser.Has("--no-format")) || (parser.Has("--single") && parser.Has("--multi"))) {
    err << "vendix-form generate: --format/--no-format and --single/--multi exclude each other\n";
    return kExitUsage;
  }
  SessionOverrides overrides;
  overrides.clientCode = parser.Get("--client-code");
  overrides.cgiDir = parser.Get("--cgi-dir");
  overrides.templateFile = parser.Get("--template");
  overrides.target = parser.Get("--target");
  // includeFormat stays unset when neither flag is given, so the file or the settings decide. When
  // one is given, it is true only for --format.
  if (parser.Has("--format") || parser.Has("--no-format")) overrides.includeFormat = parser.Has("--format");
  // multiItem follows the same rule: unset unless given, then true only for --multi.
  if (parser.Has("--single") || parser.Has("--multi")) overrides.multiItem = parser.Has("--multi");
  // Unlike the pairs, these two are always set, false when absent.
  overrides.hideQty = parser.Has("--hide-qty");
  overrides.qtyDrop = parser.Has("--qty-drop");

  if (const auto catalogue = parser.Get("--csv")) {
    // The catalogue's rows become the session's products; the session goes in as standard input.
    const auto session = parser.positionals().empty() ? std::nullopt : std::optional(parser.positionals().front());
    // A FILE of "-" is read from env.in here, before that input is replaced.
    const auto text = CatalogueSessionText(*catalogue, session, env.in, err, env.numbers);
    // Every catalogue or session problem has already been reported and counts as bad input.
    if (!text) return kExitUsage;
    std::istringstream in(*text);
    // The new Environment keeps money, numbers and the settings file but reads the built text, so
    // Generate's "-" loads it.
    const GenerateResult result = Generate("-", overrides, err, Environment{env.money, env.numbers, env.settingsFile, in});
    out << result.html;
    return result.status;
  }
  // Without a FILE the session is read from standard input.
  const std::string file = parser.positionals().empty() ? "-" : parser.positionals().front();
  const GenerateResult result = Generate(file, overrides, err, env);
  out << result.html;
  return result.status;
}

}  // namespace vendix::cli
