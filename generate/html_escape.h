#pragma once
// Values written between double quotes are escaped so that the browser hands the cart exactly
// what was typed: a product named 12" Pizza must not reach the cart as 12.
#include <string>
#include <string_view>

namespace vendix {

/// Appends `value` with & < > " written as &amp; &lt; &gt; &quot;.
void AppendAttr(std::string& out, std::string_view value);
std::string EscapeAttr(std::string_view value);

/// Decodes &amp; &lt; &gt; &quot; &apos; and numeric references (&#34; &#x22;) back to bytes
/// (numeric ones as UTF-8); anything else stays as it stands.
std::string DecodeCharRefs(std::string_view text);

}  // namespace vendix
