/*
 * Handles the `snippet` command: the first argument picks one of five kinds, the options that kind
 * accepts are registered and parsed, and the cart address is built from the flags, falling back to
 * the stored settings. The matching generator then writes its HTML to `out`. The four link kinds
 * start from their own default fields, which any given flag replaces; `summary` starts from the
 * defaults of CartSummaryFields.
 */
#include <ostream>

#include "arg_parser.h"
#include "catalogue/stored_settings.h"
#include "commands.h"
#include "generate/cart_snippets.h"

namespace vendix::cli {

namespace {

constexpr const char* kHelp =
    "Usage: vendix-form snippet KIND [options]\n"
    "Prints one of the cart's small pieces of HTML.\n"
    "\n"
    "  view | empty | logon   [--get|--post] [--text T] [--image I] [--target T]\n"
    "  status                 [--get|--post] [--text T] [--image I]\n"
    "  summary                [--width W] [--height H] [--border]\n"
    "\n"
    "Every kind also takes --client-code C and --cgi-dir D (default: your settings).\n"
    "--get writes a link, --post (the default) a form button.\n";

}  // namespace

int RunSnippet(const Args& args, std::ostream& out, std::ostream& err, const Environment& env) {
  // A bare `snippet` prints the help to err with the usage status, while an explicit help request
  // prints it to out and succeeds.
  if (args.empty() || args.front() == "--help" || args.front() == "-h") {
    (args.empty() ? err : out) << kHelp;
    return args.empty() ? kExitUsage : kExitOk;
  }
  const std::string kind = args.front();
  // `status` counts as a link kind for text, image and method, but it is the one link kind without
  // --target.
  const bool isLink = kind == "view" || kind == "empty" || kind == "logon" || kind == "status";
  if (!isLink && kind != "summary") {
    err << "vendix-form snippet: unknown kind '" << kind << "' (view, empty, summary, status, logon)\n";
    return kExitUsage;
  }
  ArgParser parser;
  parser.Value("--client-code").Value("--cgi-dir").Flag("--help");
  // Options are registered only for the kinds that use them, so a flag such as `summary --text` is
  // refused by Parse.
  if (isLink) parser.Value("--text").Value("--image").Flag("--get").Flag("--post");
  if (isLink && kind != "status") parser.Value("--target");
  if (!isLink) parser.Value("--width").Value("--height").Flag("--border");
  // The kind itself is not passed to the parser; only what follows it is.
  if (!parser.Parse(Args(args.begin() + 1, args.end()))) {
    err << "vendix-form snippet " << kind << ": " << parser.error() << '\n';
    return kExitUsage;
  }
  if (parser.Has("--help")) {
    out << kHelp;
    return kExitOk;
  }
  if (!parser.positionals().empty()) {
    err << "vendix-form snippet " << kind << ": unexpected argument '" << parser.positionals().front() << "'\n";
    return kExitUsage;
  }
  if (parser.Has("--get") && parser.Has("--post")) {
    err << "vendix-form snippet " << kind << ": --get and --post exclude each other\n";
    return kExitUsage;
  }

  // Settings are read even when both flags are given, so any store warnings still reach err.
  const CurrentSettings settings = LoadStoredSettings(env, err);
  const CartAddress cart{parser.Get("--cgi-dir").value_or(settings.LastCGIDir),
                         parser.Get("--client-code").value_or(settings.ClientCode)};
  // The warning is given only when the empty code came from the settings; an explicit empty
  // --client-code stays silent.
  if (!parser.Get("--client-code") && cart.clientCode.empty()) WarnNoClientCode(err);
  if (kind == "summary") {
    CartSummaryFields fields;
    fields.width = parser.Get("--width").value_or(fields.width);
    fields.height = parser.Get("--height").value_or(fields.height);
    fields.border = parser.Has("--border");
    out << MakeCartSummaryHTML(cart, fields);
    return kExitOk;
  }
  // Anything not matched above can only be `status`, since the check above admits just these five
  // kinds.
  LinkSnippetFields fields = kind == "view"    ? DefaultViewCartFields()
                             : kind == "empty" ? DefaultEmptyCartFields()
                             : kind == "logon" ? DefaultLogonFields()
                                               : DefaultOrderStatusFields();
  fields.text = parser.Get("--text").value_or(fields.text);
  fields.image = parser.Get("--image").value_or(fields.image);
  fields.target = parser.Get("--target").value_or(fields.target);
  // Post is used unless --get is given, which matches the help's stated default.
  fields.method = parser.Has("--get") ? SnippetMethod::Get : SnippetMethod::Post;
  out << (kind == "view"    ? MakeViewCartHTML(cart, fields)
          : kind == "empty" ? MakeEmptyCartHTML(cart, fields)
          : kind == "logon" ? MakeLogonHTML(cart, fields)
                            : MakeOrderStatusHTML(cart, fields));
  return kExitOk;
}

}  // namespace vendix::cli
