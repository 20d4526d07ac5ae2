#pragma once
// What a page or a style sheet asks the browser to fetch, and where that lies in the site.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendix::publish {

/// The addresses a page refers to, as written: src, href, background and srcset attributes,
/// url() in style attributes and <style> elements, @import there; script text and comments are
/// skipped. Character references `&amp;` in attribute values are decoded.
std::vector<std::string> PageReferences(std::string_view html);

/// The url() and @import addresses of a style sheet.
std::vector<std::string> StyleReferences(std::string_view css);

/// The site-relative path ("img/a.png") an address written in the file `from` (site-relative)
/// leads to: query and fragment dropped, %XX decoded, "/x" taken from the site's top. nullopt for
/// an address with a scheme or host (http:, mailto:, data:, //host), one only of a fragment, and
/// one that climbs out of the site.
std::optional<std::string> ResolveReference(std::string_view from, std::string_view address);

}  // namespace vendix::publish
