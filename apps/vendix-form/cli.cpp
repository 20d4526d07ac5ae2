/*
 * Dispatches vendix-form. The first argument names the command, and the rest go to that command's
 * Run function with the same streams and environment. Help and version are answered here, before
 * any command. No arguments or an unknown command prints the usage to err and returns the usage
 * status.
 */
#include "cli.h"

#include <ostream>

#include "commands.h"

namespace vendix::cli {

namespace {

constexpr const char* kUsage =
    "Usage: vendix-form COMMAND [ARGS]\n"
    "Writes the HTML forms and snippets of the Vendix shopping cart.\n"
    "\n"
    "Commands:\n"
    "  generate [FILE|-] [options]   print the product form(s) of a session file\n"
    "  snippet KIND [options]        print a cart snippet: view, empty, summary, status, logon\n"
    "  config [KEY [VALUE]]          list, print or set the wizard's settings\n"
    "  read PAGE --at POS            print the product form at POS as a session file\n"
    "  insert PAGE --at POS (--session FILE | --html FILE) [-o OUT | --in-place]\n"
    "                                put generated HTML into a page the way the wizard does\n"
    "  scan PATH... [--format table|csv|json]\n"
    "                                list every product form of a site with the problems found\n"
    "  export PATH... [-o CATALOGUE.csv]\n"
    "                                write a site's products as a catalogue to edit\n"
    "  apply CATALOGUE.csv [--dry-run]\n"
    "                                rewrite the products whose rows were edited\n"
    "  publish SITE --to URL [--dry-run] [--delete] [--max-deletes N] [--adopt] [--force]\n"
    "                [--identity FILE] [--known-hosts FILE] [--accept-new-host-key]\n"
    "                [--password-file FILE]\n"
    "                                check the site, then put what changed on the server:\n"
    "                                URL is sftp://user@host[:port]/folder, ftps://..., ftp://...\n"
    "                                or file:///folder; --dry-run lists the files it would send\n"
    "\n"
    "Run 'vendix-form COMMAND --help' for a command's options; --version prints the version.\n"
    "Exit status: 0 success, 1 failure, 2 bad input or usage.\n";

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Environment& env) {
  // Without a command this is a usage error, so the usage goes to err, not to out.
  if (args.empty()) {
    err << kUsage;
    return kExitUsage;
  }
  const std::string& command = args.front();
  // Help is recognized here only as the first argument. A later "--help", as in "generate --help",
  // is left to the command.
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage;
    return kExitOk;
  }
  if (command == "--version") {
    // VENDIX_VERSION and VENDIX_LICENSE_NOTICE are pasted into adjacent string literals, so they
    // must expand to literals. The build number is streamed instead.
    out << "vendix-form " VENDIX_VERSION " (build " << VENDIX_BUILD_NUMBER << ")\n" VENDIX_LICENSE_NOTICE "\n";
    return kExitOk;
  }
  // The command name is dropped so each command sees only its own arguments: "apply c.csv" hands
  // RunApply {"c.csv"}.
  const Args rest(args.begin() + 1, args.end());
  if (command == "generate") return RunGenerate(rest, out, err, env);
  if (command == "snippet") return RunSnippet(rest, out, err, env);
  if (command == "config") return RunConfig(rest, out, err, env);
  if (command == "read") return RunRead(rest, out, err, env);
  if (command == "insert") return RunInsert(rest, out, err, env);
  if (command == "scan") return RunScan(rest, out, err, env);
  if (command == "export") return RunExport(rest, out, err, env);
  if (command == "apply") return RunApply(rest, out, err, env);
  if (command == "publish") return RunPublish(rest, out, err, env);
  // Commands are matched exactly, so a different case such as "Generate" is unknown.
  err << "vendix-form: unknown command '" << command << "'\n" << kUsage;
  return kExitUsage;
}

}  // namespace vendix::cli
