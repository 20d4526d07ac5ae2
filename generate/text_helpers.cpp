#include "text_helpers.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "model/ascii_text.h"

namespace vendix {

std::string ReplaceAll(std::string_view text, std::string_view search, std::string_view replacement) {
  if (search.empty()) return std::string(text);
  std::string out;
  std::size_t from = 0;
  std::size_t hit = IFind(text, search, 0);
  if (hit == npos) return std::string(text);
  out.reserve(text.size());
  // A loop, not recursion: a text with a million occurrences must not exhaust the stack.
  while (hit != npos) {
    out.append(text.substr(from, hit - from));
    out.append(replacement);
    from = hit + search.size();
    hit = IFind(text, search, from);
  }
  out.append(text.substr(from));
  return out;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string content(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(content.data(), size)) return std::nullopt;
  // A file that grew meanwhile: take the rest as well.
  content.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return content;
}

bool FileExists(const std::filesystem::path& path) {
  if (path.empty()) return false;
  const std::string text = path.string();
  if (text.find_first_of("*?") != std::string::npos) return false;
  const std::string name = path.filename().string();
  if (!name.empty() && name.front() == '.') return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && !ec;
}

}  // namespace vendix
