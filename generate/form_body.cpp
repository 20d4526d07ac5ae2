/*
 * Decodes form-encoded bodies into an ordered list of name and value pairs; PercentDecode decodes
 * other text with '+' kept literal.
 */
#include "form_body.h"

#include "model/ascii_text.h"

namespace vendix {

namespace {

// %XY with two hex digits becomes one byte; a malformed or cut-off escape is copied as is.
std::string Unescape(std::string_view text, bool plusIsBlank) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+' && plusIsBlank) {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

// Pieces between '&' are kept in order, duplicates and empty ones included, each split at its
// first '=': "a=1&&b=x=y&" gives (a,1), (,), (b,x=y) and (,).
PostedFields ParseFormBody(std::string_view body) {
  PostedFields fields;
  if (body.empty()) return fields;
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view pair = body.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos)
      fields.emplace_back(Unescape(pair, true), std::string());
    else
      fields.emplace_back(Unescape(pair.substr(0, equals), true), Unescape(pair.substr(equals + 1), true));
    start = end + 1;
  }
  return fields;
}

std::string PercentDecode(std::string_view text) { return Unescape(text, false); }

}  // namespace vendix
