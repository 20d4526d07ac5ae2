/*
 * Reads a page file and opens it as a text page with its cursor placed, or explains in `error` why
 * it cannot. The steps run in a fixed order. First the bytes are read. Then the encoding is
 * refused unless it is UTF-8 or Windows-1252. Then the position is resolved against the raw bytes.
 * Only then do the bytes move into the TextPage, whose SetCursor also requires the body.
 */
#include "host/page_file.h"

#include <algorithm>
#include <charconv>

#include "generate/text_helpers.h"

namespace vendix {

namespace {

std::optional<std::size_t> ParseNumber(std::string_view text) {
  std::size_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits. "12a", "+5", "-1" and values too large for size_t all give
  // nullopt.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::size_t> ParseCursorPosition(std::string_view position, std::string_view bytes) {
  const std::size_t colon = position.find(':');
  if (colon == std::string_view::npos) {
    const auto offset = ParseNumber(position);
    // An offset equal to the size is accepted: the cursor may sit at the very end of the file.
    if (!offset || *offset > bytes.size()) return std::nullopt;
    return offset;
  }
  const auto line = ParseNumber(position.substr(0, colon));
  const auto column = ParseNumber(position.substr(colon + 1));
  if (!line || !column || *line == 0 || *column == 0) return std::nullopt;
  std::size_t lineBegin = 0;
  for (std::size_t n = 1; n < *line; ++n) {
    const std::size_t newline = bytes.find('\n', lineBegin);
    if (newline == std::string_view::npos) return std::nullopt;
    lineBegin = newline + 1;
  }
  // On the last line find gives npos, so the line runs to the end of the bytes.
  const std::size_t lineEnd = std::min(bytes.find('\n', lineBegin), bytes.size());
  // A column may be one past the line's last byte. With "ab\ncd", "2:3" gives lineBegin 3 and
  // lineEnd 5, so 2 ≤ 2 and the result is 5. "2:4" is refused.
  if (*column - 1 > lineEnd - lineBegin) return std::nullopt;
  return lineBegin + *column - 1;
}

PageFile OpenPageFile(const std::filesystem::path& file, std::string_view position) {
  PageFile result;
  FileBytes read = ReadFileBytes(file, false, TextPage::kEditRoom);
  if (!read.bytes) {
    result.error = "cannot read '" + file.string() + "': " + read.error;
    return result;
  }
  std::string bytes = std::move(*read.bytes);
  result.encoding = DetectPageEncoding(bytes);
  if (result.encoding.encoding == PageEncoding::Unsupported) {
    result.error = "'" + file.string() + "' is encoded in " + PageEncodingName(result.encoding) +
                   "; only UTF-8 and Windows-1252 (ISO-8859-1) pages are read and written, so it is left as it is";
    return result;
  }
  // The position is resolved before `bytes` is moved into the page, since it is used here and for
  // the size in the message.
  const auto cursor = ParseCursorPosition(position, bytes);
  if (!cursor) {
    result.error = "the position '" + std::string(position) +
                   "' is not a byte offset or LINE:COL within the file (" + std::to_string(bytes.size()) + " bytes)";
    return result;
  }
  TextPage page(std::move(bytes));
  // A position inside the file can still be refused, when it lies outside the page's body.
  if (!page.SetCursor(*cursor)) {
    result.error = "the position '" + std::string(position) + "' (byte " + std::to_string(*cursor) +
                   ") lies outside the page body (bytes " + std::to_string(page.bodyBegin()) + " to " +
                   std::to_string(page.bodyEnd()) + ")";
    return result;
  }
  result.page = std::move(page);
  return result;
}

}  // namespace vendix
