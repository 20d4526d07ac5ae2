#pragma once
// Comma-separated values as RFC 4180 writes them, in UTF-8: the catalogue a shop owner edits in
// a spreadsheet and gives back.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vendix::csv {

/// The UTF-8 byte order mark that makes spreadsheets read the file as UTF-8.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

/// Appends one record ended by CR LF; a field holding a comma, a quote, CR or LF is quoted, its
/// quotes doubled.
void AppendRecord(std::string& out, const std::vector<std::string>& fields);

struct Record {
  std::size_t line = 0;  ///< the line of the file the record starts on, from 1
  std::vector<std::string> fields;
};

struct Table {
  std::vector<Record> records;
  std::string error;  ///< empty when the whole text was read
  std::size_t errorLine = 0;
  bool decodedFromWindows1252 = false;  ///< the text was not UTF-8 and was read as Windows-1252
};

/// Reads CSV text: a byte order mark is skipped, lines may end in CR LF or LF, empty lines are
/// skipped. A header without commas but with semicolons (as spreadsheets of some countries save)
/// makes ";" the separator. Text that is not UTF-8 is read as Windows-1252, the other encoding
/// spreadsheets save in. A quoted field that never ends is an error naming its line.
Table ParseTable(std::string_view text);

}  // namespace vendix::csv
