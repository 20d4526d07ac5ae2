/*
 * Writes and reads the catalogue as CSV. AppendRecord quotes a field only when it must. ParseTable
 * drops a byte order mark and falls back to Windows-1252 for text that is not valid UTF-8. It then
 * picks the separator from the first line and scans records field by field, noting the line each
 * record starts on.
 */
#include "host/catalogue_csv.h"

#include "text/page_encoding.h"

namespace vendix::csv {

void AppendRecord(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    const std::string& field = fields[i];
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
      out += field;
      continue;
    }
    out += '"';
    for (const char c : field) {
      // Example: say "hi" is written as "say ""hi""".
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += "\r\n";
}

Table ParseTable(std::string_view input) {
  Table table;
  if (input.starts_with(kUtf8Bom)) input.remove_prefix(kUtf8Bom.size());
  std::string decoded;
  if (!IsValidUtf8(input)) {
    decoded = DecodePageText(input, PageEncoding::Windows1252);
    input = decoded;
    table.decodedFromWindows1252 = true;
  }
  const std::string_view firstLine = input.substr(0, input.find('\n'));
  // Example: a first line "name;price" has a semicolon but no comma, so ';' separates the fields
  // of every line.
  const char separator = firstLine.find(',') == std::string_view::npos && firstLine.find(';') != std::string_view::npos ? ';' : ',';

  std::size_t line = 1;
  std::size_t i = 0;
  while (i < input.size()) {
    Record record;
    record.line = line;
    std::string field;
    bool recordEnds = false;
    while (!recordEnds) {
      if (i < input.size() && input[i] == '"') {
        const std::size_t startLine = line;
        ++i;
        for (;;) {
          if (i >= input.size()) {
            table.error = "a quoted field that starts here never ends";
            table.errorLine = startLine;
            return table;
          }
          const char c = input[i++];
          if (c == '"') {
            if (i < input.size() && input[i] == '"') {
              field += '"';
              ++i;
              continue;
            }
            break;
          }
          // A line end inside quotes stays in the field and still advances the count, so later
          // records report their true line.
          if (c == '\n') ++line;
          field += c;
        }
      }
      // Unquoted text, or what follows a closing quote, runs to the separator or the line end.
      while (i < input.size() && input[i] != separator && input[i] != '\n') field += input[i++];
      if (i >= input.size() || input[i] == '\n') {
        if (!field.empty() && field.back() == '\r') field.pop_back();
        recordEnds = true;
        if (i < input.size()) ++line;
      }
      // Steps over the separator or LF. At the end of input this moves past the size, which ends
      // the outer loop. A trailing separator still yields a final empty field, so "a," reads as
      // "a" and "".
      ++i;
      record.fields.push_back(std::move(field));
      field.clear();
    }
    // A line with nothing on it gives a single empty field and is dropped.
    const bool empty = record.fields.size() == 1 && record.fields.front().empty();
    if (!empty) table.records.push_back(std::move(record));
  }
  return table;
}

}  // namespace vendix::csv
