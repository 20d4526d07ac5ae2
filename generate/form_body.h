#pragma once
// What a browser posts: an application/x-www-form-urlencoded body taken apart into its fields.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vendix {

/// Name and value pairs in the order the browser sent them, as bytes in the page's encoding.
using PostedFields = std::vector<std::pair<std::string, std::string>>;

/// The fields of a body: pairs split at "&", name from value at the first "=", "+" a blank and
/// %XX a byte. A malformed escape stays as it is.
PostedFields ParseFormBody(std::string_view body);

/// %XX escapes of a URL decoded to bytes; "+" stays.
std::string PercentDecode(std::string_view text);

}  // namespace vendix
