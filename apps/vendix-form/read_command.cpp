/*
 * Runs the `read` command: it opens PAGE at POS, runs ReadProductForm into a PageState and a
 * WizardModel, and prints a session JSON object built from them. That object can be given back to
 * `generate`. The product is written only when a form was read. The formRead, multiItem and
 * lastItem flags are written too, and the session reader accepts them without a warning.
 */
#include <ostream>

#include "arg_parser.h"
#include "catalogue/json_writer.h"
#include "catalogue/session.h"
#include "commands.h"
#include "host/form_reader.h"
#include "host/page_file.h"
#include "model/discount.h"
#include "stream_messages.h"

namespace vendix::cli {

namespace {

constexpr const char* kUsage =
    "Usage: vendix-form read PAGE --at POS\n"
    "Prints the product form at POS in PAGE as a session file that 'generate' accepts.\n"
    "POS is a 0-based byte offset or LINE:COL (1-based, COL in bytes) inside the page body.\n"
    "With no product form at POS the session has no product and \"formRead\" is false.\n"
    "Choice labels that show their price changes give the setting \"showPriceChanges\".\n";


}  // namespace

int RunRead(const Args& args, std::ostream& out, std::ostream& err, const Environment&) {
  ArgParser parser;
  // The only option is --at; any positional counts as PAGE.
  parser.Value("--at").Flag("--help").Flag("-h");
  if (!parser.Parse(args)) {
    err << "vendix-form read: " << parser.error() << '\n' << kUsage;
    return kExitUsage;
  }
  if (parser.Has("--help") || parser.Has("-h")) {
    out << kUsage;
    return kExitOk;
  }
  const auto at = parser.Get("--at");
  if (parser.positionals().size() != 1 || !at) {
    // When --at is missing, that is what gets reported, even when the PAGE count is also wrong.
    err << "vendix-form read: " << (at ? "give exactly one PAGE" : "--at POS is required") << '\n' << kUsage;
    return kExitUsage;
  }
  PageFile file = OpenPageFile(parser.positionals().front(), *at);
  if (!file.page) {
    err << "vendix-form read: " << file.error << '\n';
    return kExitUsage;
  }

  PageState state;
  WizardModel model;
  StreamMessages messages(err, "vendix-form read: ");
  // The session is UTF-8 whatever the page's encoding; a Windows-1252 page needs no U+FFFD.
  const ReadResult read = ReadProductForm(*file.page, state, model, messages, kHostName, file.encoding.encoding);
  // This is a warning only; the session is still printed and the exit status stays 0.
  if (read.invalidBytes)
    err << "vendix-form read: warning: the form holds bytes that are not UTF-8; they are written as U+FFFD\n";

  JsonWriter json(2);
  json.BeginObject();
  // Written again as it was: the choice labels with or without their price changes.
  if (read.priceChangesShown) json.Key("settings").BeginObject().Key("showPriceChanges").Bool(true).EndObject();
  json.Key("target").String(model.fields.bwTarget);
  json.Key("hideQty").Bool(model.fields.HideQty).Key("qtyDrop").Bool(model.fields.chkQtyDrop);
  json.Key("products").BeginArray();
  // With no form read, `products` is an empty list.
  if (state.blnFormRead)
    WriteSessionProduct(json, model.fields, BuildDiscountText(model.fields.discountRows), *model.colOptions);
  json.EndArray();
  // These three flags describe the reading; the session reader skips them without a warning.
  json.Key("formRead").Bool(state.blnFormRead).Key("multiItem").Bool(state.blnMultiItem);
  json.Key("lastItem").Bool(state.blnLastItem);
  json.EndObject();
  out << json.text() << '\n';
  return kExitOk;
}

}  // namespace vendix::cli
