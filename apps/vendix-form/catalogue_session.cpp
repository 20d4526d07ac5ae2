/*
 * Builds the JSON text of a session from a catalogue CSV. An optional session file, or standard
 * input for "-", supplies the starting object. The header row maps columns to product keys, and
 * each later row becomes one product entry after the scanned-product checks. Every problem goes to
 * err with its CSV line. Rows are checked to the end before refusing, so all faults are reported,
 * and nothing is returned if any was found.
 */
#include "catalogue_session.h"

#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>

#include "catalogue_columns.h"
#include "host/catalogue_csv.h"
#include "host/site_checks.h"
#include "host/site_files.h"
#include "session.h"

namespace vendix::cli {

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

std::optional<std::string> CatalogueSessionText(const std::string& csvFile, const std::optional<std::string>& sessionFile,
                                                std::istream& in, std::ostream& err, const NumberTest& numbers) {
  const std::string prefix = "vendix-form generate: ";
  Json session = Json::object();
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
    // Parsing without exceptions: a syntax error yields a discarded value, and any valid JSON that
    // is not an object is refused as well.
    session = Json::parse(text, nullptr, false);
    if (session.is_discarded() || !session.is_object()) {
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
  if (table.records.empty() || !columns.Parse(table.records.front().fields, error)) {
    err << prefix << csvFile << ":1: " << (error.empty() ? "the catalogue is empty" : error) << '\n';
    return std::nullopt;
  }
  for (const std::string& name : columns.ignored)
    err << prefix << "warning: the column \"" << name << "\" is not a product key; it is ignored\n";

  Json products = Json::array();
  bool refused = false;
  // Every row after the header is checked, and each problem is reported with that row's own line
  // number.
  for (auto it = table.records.begin() + 1; it != table.records.end(); ++it) {
    CatalogueProduct product;  // the wizard's initial field contents, as in a session
    columns.Apply(it->fields, product);
    ScannedProduct checked;
    checked.fields = product.fields;
    checked.options = product.options;
    for (const std::string& problem : CheckScannedProduct(checked, numbers)) {
      err << prefix << csvFile << ":" << it->line << ": " << problem << '\n';
      refused = true;
    }
    Json entry = Json::object();
    // Each value is read through a member pointer, and ordered_json keeps the keys in
    // kProductFieldKeys order.
    for (const ProductFieldKey& key : kProductFieldKeys) entry[key.key] = product.fields.*(key.field);
    entry["discount"] = product.discount;
    Json& options = entry["options"] = Json::array();
    for (const OptionTypeClass& option : product.options)
      options.push_back({{"name", option.OptionName}, {"type", option.OptionType}, {"value", option.OptionValue}});
    products.push_back(std::move(entry));
  }
  if (refused) return std::nullopt;
  // The products replace any "products" the session file had; its other keys are kept.
  session["products"] = std::move(products);
  return session.dump();
}

}  // namespace vendix::cli
