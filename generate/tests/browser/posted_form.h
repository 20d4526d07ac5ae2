#pragma once
// What a browser posts, taken apart, and texts handed to a page's script.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vendix::testing {

/// Name and value pairs in the order the browser sent them.
using PostedFields = std::vector<std::pair<std::string, std::string>>;

/// An application/x-www-form-urlencoded body as raw bytes: "+" is a blank, %XX a byte.
PostedFields ParseFormBody(std::string_view body);

/// %XX escapes of a URL decoded to bytes; "+" stays.
std::string PercentDecode(std::string_view text);

/// A JavaScript string literal for UTF-8 `text`, pure ASCII whatever the page's encoding, with
/// every character that could end a string or a script written as \uXXXX.
std::string JsString(std::string_view text);

}  // namespace vendix::testing
