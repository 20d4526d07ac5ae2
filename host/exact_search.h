#pragma once
// Exact (case-sensitive) searches for the marker, fast on large pages.
#include <cstddef>
#include <string>
#include <string_view>

namespace vendix {

/// Removes every occurrence of `needle` from `text` in one pass; returns where the first one was
/// (npos when there was none). An empty needle changes nothing.
std::size_t EraseAll(std::string& text, std::string_view needle);

/// Appends `text` to `out` without the occurrences of `needle`.
void AppendWithout(std::string& out, std::string_view text, std::string_view needle);

}  // namespace vendix
