#pragma once
// Texts handed to a page's script.
#include <string>
#include <string_view>

namespace vendix::testing {

/// A JavaScript string literal for UTF-8 `text`, pure ASCII whatever the page's encoding, with
/// every character that could end a string or a script written as \uXXXX.
std::string JsString(std::string_view text);

}  // namespace vendix::testing
