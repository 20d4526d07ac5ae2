#pragma once
// Which form of a page a text position lies in, counted as a browser counts `document.forms`: the
// n-th `<form` start tag, leaving out those in comments, in raw-text elements (script, style,
// textarea, title) and those nested in an open form (the parser drops them).
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace vendix::html {

/// One form of a page: its start tag begins at `begin`, the tag ends at `tagEnd`, and the form
/// ends just after its `</form>` (or at the next form, or at the end of the text when unclosed).
struct FormSpan {
  std::size_t begin = 0;
  std::size_t tagEnd = 0;
  std::size_t end = 0;
};

/// Every form of `page` in source order; index i is `document.forms[i]`.
std::vector<FormSpan> FormSpans(std::string_view page);

/// The index of the form whose span holds `offset` (from its "<" up to its end); nullopt outside
/// every form.
std::optional<std::size_t> FormIndexAt(std::string_view page, std::size_t offset);

}  // namespace vendix::html
