/*
 * Reads files and rewrites text for the page generator. ReplaceAll does a single-pass replacement
 * that ignores ASCII case. ReadFileBytes checks a path's status before opening it, reads only
 * ordinary files (and pipes when allowed), and says why it refused. ReadWholeFile keeps just the
 * bytes, DecodeTemplateText turns page bytes into UTF-8, and FileExists tests narrowly for a
 * usable file.
 */
#include "text_helpers.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "text/page_encoding.h"
#include "large_pages.h"
#include "model/ascii_text.h"

namespace vendix {

// Example: "aaaa", "aa", "a". The hit at 0 gives "a" and moves on to 2. The hit at 2 gives "aa"
// and moves on to 4. No further hit is found, so the result is "aa".
std::string ReplaceAll(std::string_view text, std::string_view search, std::string_view replacement) {
  if (search.empty()) return std::string(text);
  std::string out;
  std::size_t from = 0;
  std::size_t hit = IFind(text, search, 0);
  // When there is no hit, the text is copied back without reserving a larger buffer.
  if (hit == npos) return std::string(text);
  out.reserve(text.size());
  PreferLargePages(out.data(), out.capacity());  // a whole page may pass through here
  // A loop, not recursion: a text with a million occurrences must not exhaust the stack.
  while (hit != npos) {
    out.append(text.substr(from, hit - from));
    out.append(replacement);
    // Resuming past the whole match keeps hits from overlapping. Only `text` is searched, so the
    // inserted replacement is never matched again.
    from = hit + search.size();
    hit = IFind(text, search, from);
  }
  out.append(text.substr(from));
  return out;
}

FileBytes ReadFileBytes(const std::filesystem::path& path, bool allowPipe, std::size_t room) {
  FileBytes result;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) {
    // A status error other than a missing file, such as a permission error, is reported with its
    // system message.
    result.error = ec && ec != std::errc::no_such_file_or_directory ? "it cannot be opened (" + ec.message() + ")"
                                                                    : "no such file";
    return result;
  }
  if (std::filesystem::is_directory(status)) {
    result.error = "it is a folder";
    return result;
  }
  const bool pipe = std::filesystem::is_fifo(status);
  // A symbolic link is judged by its target, because status follows links.
  if (!std::filesystem::is_regular_file(status) && !(pipe && allowPipe)) {
    result.error = "it is not an ordinary file (a device, a pipe or a socket)";
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = "it cannot be opened";
    return result;
  }
  std::string content;
  if (!pipe) {
    // One read of the size the file has; a file that shrank or grew meanwhile still reads whole.
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(path, ec));
    content.reserve(size + room);
    PreferLargePages(content.data(), content.capacity());  // before the first touch
    content.resize(size);
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    // gcount trims the string when the file shrank after its size was taken.
    content.resize(static_cast<std::size_t>(in.gcount()));
  }
  // Reads on to the end of the file: the whole stream for a pipe, or bytes added to an ordinary
  // file after its size was taken.
  if (!in.eof() && !in.bad()) content.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    result.error = "a read error";
    return result;
  }
  result.bytes = std::move(content);
  return result;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) { return ReadFileBytes(path).bytes; }

std::optional<std::string> DecodeTemplateText(std::string_view bytes, std::string* unsupported) {
  const DetectedEncoding detected = DetectPageEncoding(bytes);
  if (detected.encoding == PageEncoding::Unsupported) {
    if (unsupported) *unsupported = PageEncodingName(detected);
    return std::nullopt;
  }
  bytes.remove_prefix(detected.bomSize);
  // UTF-8 and pure ASCII need no conversion; invalid UTF-8 still becomes U+FFFD.
  if (detected.encoding == PageEncoding::Unknown) return std::string(bytes);
  return DecodePageText(bytes, detected.encoding);
}

bool FileExists(const std::filesystem::path& path) {
  if (path.empty()) return false;
  const std::string text = path.string();
  // A path holding * or ? is refused as a pattern, whether or not such a file exists.
  if (text.find_first_of("*?") != std::string::npos) return false;
  const std::string name = path.filename().string();
  if (!name.empty() && name.front() == '.') return false;
  std::error_code ec;
  // Any error from the check counts as absent.
  return std::filesystem::is_regular_file(path, ec) && !ec;
}

}  // namespace vendix
