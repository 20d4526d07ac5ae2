#pragma once
// The named character references shop pages write in their text (&nbsp; &eacute; &euro; ...),
// decoded for showing a piece of a page's text to the user.
#include <string>
#include <string_view>

namespace vendix {

/// `text` with the Latin-1 named references (also without their ";", as browsers read text) and
/// the common typographic ones decoded to UTF-8; everything else, &amp; &lt; &gt; &quot; and
/// numeric references among it, stays as it stands.
std::string DecodeNamedCharRefs(std::string_view text);

}  // namespace vendix
