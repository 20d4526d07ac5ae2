#pragma once
// Opening a page file as a text page, for the command line.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "text/page_encoding.h"
#include "host/text_page.h"

namespace vendix {

/// A cursor position in `bytes`: a 0-based byte offset ("120") or LINE:COL, both 1-based with
/// COL counted in bytes ("4:17"); a column may point just past the line's last byte. nullopt
/// when the text is neither or points outside the file.
std::optional<std::size_t> ParseCursorPosition(std::string_view position, std::string_view bytes);

struct PageFile {
  std::optional<TextPage> page;
  DetectedEncoding encoding;  ///< what its texts are decoded from and new HTML encoded into
  std::string error;          ///< why there is no page
};

/// The page in `file` with its cursor at `position`, which must lie in the body. A file that is
/// not an ordinary file, or a page in an encoding other than UTF-8 and Windows-1252, is refused.
PageFile OpenPageFile(const std::filesystem::path& file, std::string_view position);

}  // namespace vendix
