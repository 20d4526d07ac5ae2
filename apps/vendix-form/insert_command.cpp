/*
 * Runs the `insert` command: it checks the arguments, opens PAGE at POS, reads any product form
 * there as the wizard does, builds the HTML, inserts it and writes the page out. The reading comes
 * first because what it finds decides how the HTML is made. When it lands on an item block of a
 * multi-item form, the session is generated as a multi-item form with the model's presence and
 * option count. `state` carries what the reading found on to `OnInsertButton`, so the insertion
 * can replace the form read at POS. The HTML is converted to the page's encoding before it goes
 * in.
 */
#include <fstream>
#include <ostream>

#include "arg_parser.h"
#include "catalogue/session.h"
#include "commands.h"
#include "files/atomic_file.h"
#include "generate/text_helpers.h"
#include "host/form_reader.h"
#include "host/page_file.h"
#include "host/page_insert.h"
#include "stream_messages.h"

namespace vendix::cli {

namespace {

// Printed after every usage error and, alone, for --help.
constexpr const char* kUsage =
    "Usage: vendix-form insert PAGE --at POS (--session FILE | --html FILE) [-o OUT | --in-place]\n"
    "Reads the product form at POS as the wizard does, then inserts the HTML generated from the\n"
    "session file (or the given HTML): a product form replaces the form read at POS, any other\n"
    "HTML goes right after it, and without a form at POS the HTML goes at POS.\n"
    "POS is a 0-based byte offset or LINE:COL (1-based, COL in bytes) inside the page body.\n"
    "The page goes to standard output, to OUT with -o, or replaces PAGE with --in-place.\n"
    "Reading an item block of a multi-item form generates multiple items per form.\n";

}  // namespace

int RunInsert(const Args& args, std::ostream& out, std::ostream& err, const Environment& env) {
  ArgParser parser;
  // The four options registered with Value are read with Get; --in-place and the help switches are
  // tested with Has.
  parser.Value("--at").Value("--session").Value("--html").Value("-o").Flag("--in-place").Flag("--help").Flag("-h");
  if (!parser.Parse(args)) {
    err << "vendix-form insert: " << parser.error() << '\n' << kUsage;
    return kExitUsage;
  }
  // Help is looked at only after a successful parse, so an unknown option is reported even when
  // --help is also given.
  if (parser.Has("--help") || parser.Has("-h")) {
    out << kUsage;
    return kExitOk;
  }
  const auto at = parser.Get("--at");
  const auto session = parser.Get("--session");
  const auto htmlFile = parser.Get("--html");
  const auto output = parser.Get("-o");
  const bool inPlace = parser.Has("--in-place");
  const char* usageError = nullptr;
  // Only the first failing check is reported. For example, a call with neither PAGE nor --at says
  // "give exactly one PAGE". The equality test refuses both --session and --html given, and
  // neither given.
  if (parser.positionals().size() != 1) usageError = "give exactly one PAGE";
  else if (!at) usageError = "--at POS is required";
  else if (session.has_value() == htmlFile.has_value()) usageError = "give either --session FILE or --html FILE";
  else if (output && inPlace) usageError = "give either -o OUT or --in-place";
  if (usageError) {
    err << "vendix-form insert: " << usageError << '\n' << kUsage;
    return kExitUsage;
  }
  const std::filesystem::path pagePath = parser.positionals().front();
  // The POS text goes to OpenPageFile unparsed. A bad position, like an unreadable page, comes
  // back as `file.error` and ends with the usage status.
  PageFile file = OpenPageFile(pagePath, *at);
  if (!file.page) {
    err << "vendix-form insert: " << file.error << '\n';
    return kExitUsage;
  }
  TextPage& page = *file.page;

  // One launch of the wizard: the reading, then one insertion.
  PageState state;
  // Filled by ReadProductForm; its `presence` and `intMaxOptions` are reused below when the read
  // switches to multi-item.
  WizardModel model;
  StreamMessages messages(err, "vendix-form insert: ");
  // `state` must be the same object passed to OnInsertButton below, because it holds what this
  // reading found at POS.
  const ReadResult read = ReadProductForm(page, state, model, messages, kHostName, file.encoding.encoding);

  std::string html;
  if (session) {
    SessionOverrides overrides;
    // A read that lands on an item block of a multi-item form makes the session generate a
    // multi-item form, shaped by what was read from the page.
    if (read.switchToMultiItem) {
      overrides.multiItem = true;
      overrides.presence = model.presence;
      overrides.maxOptions = model.intMaxOptions;
    }
    GenerateResult generated = GenerateSessionFile(*session, overrides, err, env);
    // GenerateSessionFile has already written its own messages to `err`, so only its status is
    // passed on.
    if (generated.status != kExitOk) return generated.status;
    html = std::move(generated.html);
  } else {
    // The HTML file is decoded like a page; it is encoded into the page's encoding below.
    const FileBytes read = ReadFileBytes(*htmlFile);
    std::string unsupported;
    // DecodeTemplateText accepts only UTF-8 or Windows-1252 text and names the encoding it found
    // in `unsupported`. When the file could not be read at all, `read.error` is reported instead.
    const std::optional<std::string> text = read.bytes ? DecodeTemplateText(*read.bytes, &unsupported) : std::nullopt;
    if (!text) {
      err << "vendix-form insert: cannot read the HTML file '" << *htmlFile << "': "
          << (read.bytes ? "it is encoded in " + unsupported + ", which is not UTF-8 or Windows-1252" : read.error)
          << '\n';
      return kExitUsage;
    }
    html = *text;
  }
  // Characters the page's encoding cannot hold go in as character references.
  html = EncodePageText(html, file.encoding.encoding);

  // When nothing is inserted, the reason has already gone out through `messages`.
  const InsertButtonResult inserted =
      OnInsertButton(InsertButton::HTMLCode, html, false, page, state, messages, kHostName);
  if (!inserted.inserted) return kExitUsage;  // the required-field message went to stderr

  // There are three destinations. With --in-place the page is replaced through SaveFileAtomically.
  // With -o the output file is truncated and written. Otherwise the page goes to `out`. The usage
  // checks above make sure -o and --in-place are never both set.
  if (inPlace) {
    std::string error;
    if (!SaveFileAtomically(pagePath, page.bytes(), error)) {
      err << "vendix-form insert: cannot replace '" << pagePath.string() << "': " << error << '\n';
      return kExitFailure;
    }
  } else if (output) {
    // Binary mode writes the page's bytes unchanged, with no newline translation.
    std::ofstream stream(*output, std::ios::binary | std::ios::trunc);
    if (!stream.write(page.bytes().data(), static_cast<std::streamsize>(page.bytes().size())) || !stream.flush()) {
      err << "vendix-form insert: cannot write '" << *output << "'\n";
      return kExitFailure;
    }
  } else {
    // The raw page bytes in the page's own encoding go to `out`, with nothing added.
    out.write(page.bytes().data(), static_cast<std::streamsize>(page.bytes().size()));
  }
  return kExitOk;
}

}  // namespace vendix::cli
