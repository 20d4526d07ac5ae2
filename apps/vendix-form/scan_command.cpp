/*
 * Runs the `scan` command. TakeInventory collects every product form under the given paths,
 * CheckSite adds the problems found to each product, and one of three writers prints the result.
 * The table and CSV writers share the cell list made by Cells, in the order of kColumns. The table
 * fits each column to its widest cell up to a cap and then lists every problem in full below it.
 * The exit status is 1 when any problem was found.
 */
#include <algorithm>
#include <array>
#include <ostream>

#include "arg_parser.h"
#include "catalogue/json_writer.h"
#include "catalogue/site_inventory.h"
#include "commands.h"
#include "site_messages.h"
#include "host/catalogue_csv.h"

namespace vendix::cli {

namespace {

constexpr const char* kUsage =
    "Usage: vendix-form scan PATH... [--format table|csv|json] [--ext LIST]\n"
    "Lists every product form of the pages under PATH (files, and folders walked recursively for\n"
    ".htm, .html, .shtml, .php and .asp files; --ext htm,html to change) with the problems found:\n"
    "each product's own, forms posting to another client code or CGI directory than most, one\n"
    "part number with other names or prices on other pages, item blocks of one form writing\n"
    "different fields. AT is LINE:COL, usable as 'read --at'.\n"
    "Exit status: 0 no problem, 1 a problem found, 2 bad usage.\n";

// A hidden quantity counts as hidden even when the drop-down list is also chosen.
std::string QuantityShape(const WizardFields& fields) {
  if (fields.HideQty) return "hidden";
  return fields.chkQtyDrop ? "list" : "text";
}

// Display width: one column per character (UTF-8 continuation bytes take none).
std::size_t Width(std::string_view text) {
  // Counts the bytes that are not of the form 10xxxxxx. For example, "é" is two bytes but counts
  // as one column.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// At most `width` characters; a cut is marked with "…", at the front for paths, at the end else.
std::string Fit(std::string_view text, std::size_t width, bool keepEnd) {
  if (Width(text) <= width) return std::string(text);
  // One column is kept free for the ellipsis.
  std::size_t keep = width - 1;
  if (keepEnd) {
    std::size_t begin = text.size();
    // From the end, walks back until `keep` characters have started. For example, "abcdef" cut to
    // 4 gives the ellipsis followed by "def".
    for (std::size_t n = 0; n < keep && begin > 0;) {
      --begin;
      if ((text[begin] & 0xC0) != 0x80) ++n;
    }
    return "\xE2\x80\xA6" + std::string(text.substr(begin));
  }
  std::size_t end = 0;
  // From the front, stops at the first byte of character number keep+1. For example, "abcdef" cut
  // to 4 gives "abc" followed by the ellipsis.
  for (std::size_t n = 0; end < text.size(); ++end) {
    if ((text[end] & 0xC0) != 0x80 && n++ == keep) break;
  }
  return std::string(text.substr(0, end)) + "\xE2\x80\xA6";
}

// A table column: its title, the widest its cells may make it, and whether a cut keeps the text's
// end.
struct Column {
  const char* title;
  std::size_t max;
  bool keepEnd;
};
// FILE is the only column cut at the front, so the file name at the end of a path stays visible.
constexpr Column kColumns[] = {{"FILE", 28, true},   {"AT", 9, false},     {"CGI DIR", 12, false},
                               {"CLIENT", 10, false}, {"NAME", 22, false},  {"PART NO", 10, false},
                               {"PRICE", 9, false},   {"QTY", 6, false},    {"OPTS", 4, false},
                               {"PROBLEMS", 8, false}};

// One cell per kColumns entry, in the same order. The last cell holds the number of problems, or
// nothing when there are none.
std::vector<std::string> Cells(const SiteProduct& p) {
  const WizardFields& f = p.product.fields;
  return {p.file,          PositionText(p.product), p.product.action.cgiDir,
          p.product.action.clientCode, f.Item, f.PartNo, f.Price, QuantityShape(f),
          std::to_string(p.product.options.size()), p.problems.empty() ? "" : std::to_string(p.problems.size())};
}

void WriteTable(const SiteInventory& site, std::ostream& out) {
  constexpr std::size_t n = std::size(kColumns);
  std::vector<std::vector<std::string>> rows;
  for (const SiteProduct& p : site.products) rows.push_back(Cells(p));
  std::array<std::size_t, n> widths{};
  // A column is as wide as its title or its widest cell, whichever is more, with cells capped at
  // `max`. For example, NAME with a 30-character name is 22 wide, so titles are never cut.
  for (std::size_t c = 0; c < n; ++c) {
    widths[c] = Width(kColumns[c].title);
    for (const auto& row : rows) widths[c] = std::max(widths[c], std::min(Width(row[c]), kColumns[c].max));
  }
  auto line = [&](const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t c = 0; c < n; ++c) {
      const std::string cell = Fit(cells[c], widths[c], kColumns[c].keepEnd);
      text += cell;
      // Each column but the last is padded to its width plus a two-space gap. Trailing spaces are
      // then trimmed, so an empty last cell leaves no padding.
      if (c + 1 < n) text.append(widths[c] - Width(cell) + 2, ' ');
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out << text << '\n';
  };
  std::vector<std::string> titles;
  for (const Column& column : kColumns) titles.emplace_back(column.title);
  line(titles);
  for (const auto& row : rows) line(row);

  // The problems in full below the table, one a line, as compilers write them.
  std::size_t problems = 0;
  for (const SiteProduct& p : site.products) {
    for (const std::string& problem : p.problems) {
      // A blank line is written before the first problem only, so a site with no problems prints
      // just the table.
      if (problems++ == 0) out << '\n';
      out << p.file << ':' << PositionText(p.product) << ": " << problem << '\n';
    }
  }
}

// Uses the table's cells, but the problem count is replaced by the full problem texts joined with
// " | ".
void WriteCsv(const SiteInventory& site, std::ostream& out) {
  std::string text;
  csv::AppendRecord(text, {"file", "position", "cgiDir", "clientCode", "name", "partNo", "price", "qtyShape",
                           "options", "problems"});
  for (const SiteProduct& p : site.products) {
    std::vector<std::string> cells = Cells(p);
    std::string problems;
    for (const std::string& problem : p.problems) problems += (problems.empty() ? "" : " | ") + problem;
    cells.back() = problems;
    csv::AppendRecord(text, cells);
  }
  out << text;
}

void WriteJson(const SiteInventory& site, std::ostream& out) {
  // File names are bytes; any that are not UTF-8 show U+FFFD.
  JsonWriter json(2, JsonWriter::BadUtf8::Replace);
  // Holds the page count and, for each product, its line and column as numbers beside the LINE:COL
  // text.
  json.BeginObject().Key("pages").Number(site.pages).Key("products").BeginArray();
  for (const SiteProduct& p : site.products) {
    const WizardFields& f = p.product.fields;
    json.BeginObject();
    json.Key("file").String(p.file).Key("position").String(PositionText(p.product));
    json.Key("line").Number(p.product.line).Key("column").Number(p.product.column);
    json.Key("cgiDir").String(p.product.action.cgiDir).Key("clientCode").String(p.product.action.clientCode);
    json.Key("name").String(f.Item).Key("partNo").String(f.PartNo).Key("price").String(f.Price);
    json.Key("qtyShape").String(QuantityShape(f)).Key("options").Number(p.product.options.size());
    json.Key("problems").BeginArray();
    for (const std::string& problem : p.problems) json.String(problem);
    json.EndArray().EndObject();
  }
  json.EndArray().EndObject();
  out << json.text() << '\n';
}

}  // namespace

int RunScan(const Args& args, std::ostream& out, std::ostream& err, const Environment& env) {
  ArgParser parser;
  parser.Value("--format").Value("--ext").Flag("--help").Flag("-h");
  if (!parser.Parse(args)) {
    err << "vendix-form scan: " << parser.error() << '\n' << kUsage;
    return kExitUsage;
  }
  if (parser.Has("--help") || parser.Has("-h")) {
    out << kUsage;
    return kExitOk;
  }
  // The format defaults to table.
  const std::string format = parser.Get("--format").value_or("table");
  if (format != "table" && format != "csv" && format != "json") {
    err << "vendix-form scan: --format is table, csv or json, not '" << format << "'\n";
    return kExitUsage;
  }
  // Skipped files are reported even when the inventory fails.
  SiteInventory site = TakeInventory(parser.positionals(), parser.Get("--ext"));
  for (const SkippedFile& skipped : site.skipped) err << SkippedMessage("scan", skipped);
  if (!site.ok) {
    err << "vendix-form scan: " << site.error << '\n' << kUsage;
    return kExitUsage;
  }
  // Fills in each product's problems; it must run before any writer, because the writers print
  // them.
  CheckSite(site.products, env.numbers);
  if (format == "table") WriteTable(site, out);
  else if (format == "csv") WriteCsv(site, out);
  else WriteJson(site, out);

  std::size_t problems = 0;
  for (const SiteProduct& p : site.products) problems += p.problems.size();
  err << "vendix-form scan: " << site.products.size() << " product(s) on " << site.pages << " page(s), " << problems
      << " problem(s)\n";
  // Exits with 1 when any product has a problem, whatever the format.
  return problems == 0 ? kExitOk : kExitFailure;
}

}  // namespace vendix::cli
