/*
 * Builds session JSON for `generate` from a catalogue. An optional session is read from a file or
 * from standard input and parsed with simdjson. Each CSV row is applied to a default product and
 * checked as the wizard checks one. Problems from every row are reported before giving up, so one
 * run lists them all. The output keeps the session's other keys in their order, minified, and puts
 * the catalogue's products in place of "products", or at the end when the session has none.
 */
#include "catalogue/catalogue_session.h"

#include <iterator>
#include <ostream>
#include <simdjson.h>

#include "catalogue/catalogue_columns.h"
#include "host/catalogue_csv.h"
#include "host/site_checks.h"
#include "host/site_files.h"
#include "catalogue/json_writer.h"
#include "catalogue/session.h"

namespace vendix::catalogue {

std::optional<std::string> CatalogueSessionText(const std::string& csvFile, const std::optional<std::string>& sessionFile,
                                                std::istream& in, std::ostream& err, const NumberTest& numbers) {
  const std::string prefix = "vendix-form generate: ";
  // `session` refers into the parser's document, so the parser must live as long as the object is
  // read, down to the key loop below.
  simdjson::dom::parser parser;
  simdjson::dom::object session;
  if (sessionFile) {
    std::string text, error;
    if (*sessionFile == "-") {
      text.assign(std::istreambuf_iterator<char>(in), {});
    } else if (auto bytes = ReadPageBytes(*sessionFile, error)) {
      text = std::move(*bytes);
    } else {
      err << prefix << "cannot read the session file '" << *sessionFile << "': " << error << '\n';
      return std::nullopt;
    }
    std::string_view json = text;
    // The byte order mark is skipped only for parsing; `text` itself is left as it was read.
    if (json.substr(0, 3) == "\xEF\xBB\xBF") json.remove_prefix(3);  // a byte order mark is no part of the JSON
    // This also fails for valid JSON whose top level is not an object.
    if (parser.parse(json.data(), json.size()).get(session) != simdjson::SUCCESS) {
      err << prefix << *sessionFile << ": not a session file (a JSON object)\n";
      return std::nullopt;
    }
  }

  std::string error;
  const std::optional<std::string> bytes = ReadPageBytes(csvFile, error);
  if (!bytes) {
    err << prefix << "cannot read '" << csvFile << "': " << error << '\n';
    return std::nullopt;
  }
  const csv::Table table = csv::ParseTable(*bytes);
  if (!table.error.empty()) {
    err << prefix << csvFile << ":" << table.errorLine << ": " << table.error << '\n';
    return std::nullopt;
  }
  CatalogueColumns columns;
  // As in apply: `error` is empty only when there is no header row.
  if (table.records.empty() || !columns.Parse(table.records.front().fields, error)) {
    err << prefix << csvFile << ":1: " << (error.empty() ? "the catalogue is empty" : error) << '\n';
    return std::nullopt;
  }
  for (const std::string& name : columns.ignored)
    err << prefix << "warning: the column \"" << name << "\" is not a product key; it is ignored\n";

  std::vector<CatalogueProduct> products;
  bool refused = false;
  for (auto it = table.records.begin() + 1; it != table.records.end(); ++it) {
    // Each row starts from a default product, so a column the catalogue lacks keeps the wizard's
    // initial value.
    CatalogueProduct& product = products.emplace_back();  // the wizard's initial field contents, as in a session
    columns.Apply(it->fields, product);
    ScannedProduct checked;
    checked.fields = product.fields;
    checked.options = product.options;
    for (const std::string& problem : CheckScannedProduct(checked, numbers)) {
      err << prefix << csvFile << ":" << it->line << ": " << problem << '\n';
      refused = true;
    }
  }
  // Checked only after all rows, so every row's problems are printed first.
  if (refused) return std::nullopt;

  // The session's own keys stay where they are, its products give way to the catalogue's.
  JsonWriter json;
  json.BeginObject();
  auto writeProducts = [&] {
    json.Key("products").BeginArray();
    for (const CatalogueProduct& product : products)
      WriteSessionProduct(json, product.fields, product.discount, product.options);
    json.EndArray();
  };
  bool productsWritten = false;
  if (sessionFile) {
    for (const auto [key, value] : session) {
      if (key == "products") {
        writeProducts();
        productsWritten = true;
      } else {
        // Other keys are copied verbatim, only minified.
        json.Key(key).Raw(simdjson::minify(value));
      }
    }
  }
  // Covers both no session file and a session without "products"; the products then come last.
  if (!productsWritten) writeProducts();
  json.EndObject();
  return json.Take();
}

}  // namespace vendix::catalogue
