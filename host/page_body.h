#pragma once
// Where a page's body lies in its text: every page operation works on the body and leaves the
// rest of the file as it is.
#include <cstddef>
#include <string_view>

namespace vendix {

struct PageBody {
  std::size_t begin = 0;  ///< just after the first `<body ...>` tag
  std::size_t end = 0;    ///< at the last `</body` after it
};

/// The body of `page`: after the end of the first `<body ...>` tag up to the last `</body` that
/// follows it (to the end without one); the whole text when it has no body tag.
PageBody FindPageBody(std::string_view page);

}  // namespace vendix
