#pragma once
// The line ends of a page. New text written into a page takes the page's own line end, so that a
// page whose lines end in LF gets no CR LF, and the reverse.
#include <optional>
#include <string>
#include <string_view>

namespace vendix {

enum class LineEnd { Lf, CrLf, Cr };

std::string_view LineEndText(LineEnd end);

/// The line end most line breaks of `text` are written with (a tie goes to CR LF, then LF);
/// nullopt when `text` holds no line break.
std::optional<LineEnd> MostUsedLineEnd(std::string_view text);

/// `text` with every line break in it (CR LF, a lone CR, a lone LF) written as `end`.
std::string WithLineEnds(std::string_view text, LineEnd end);

}  // namespace vendix
