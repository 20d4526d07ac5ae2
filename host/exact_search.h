#pragma once
// Exact (case-sensitive) searches for the marker, fast on large pages.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vendix {

/// Removes every occurrence of `needle` from `text` in one pass; returns where they were in the
/// text as given, in order. An empty needle changes nothing.
std::vector<std::size_t> EraseAll(std::string& text, std::string_view needle);

/// Appends `text` to `out` without the occurrences of `needle`.
void AppendWithout(std::string& out, std::string_view text, std::string_view needle);

}  // namespace vendix
