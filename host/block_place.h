#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vendix {

/// An element of the rendered page as the preview names it: its tag name in lower case and how
/// many elements of that name come before it in document order (0-based).
struct RenderedElement {
  std::string tag;
  int ordinal = 0;
};

enum class PlaceSide { Before, After };

/// A place between blocks of the page's source where a new product form can go.
struct BlockPlace {
  std::size_t offset = 0;  // byte offset in the page
  PlaceSide side = PlaceSide::After;
  /// The block's text: tags dropped, references decoded, spaces collapsed, at most ~40 chars
  /// then "…"; empty when it has none.
  std::string label;
};

/// The place for a click on `element` (the preview sends the nearest ancestor that is a block:
/// p div h1-h6 ul ol dl table blockquote pre hr center address section article header footer main
/// aside nav figure fieldset details form; or a container td th li dd body when the click was
/// directly in it). Blocks: before the start tag / after the end (an omitted end tag ends where
/// the parser would end it). Containers: just inside, after the start tag / before the end.
/// nullopt when the page has no such element (the page changed since it was drawn).
std::optional<BlockPlace> PlaceAtElement(std::string_view page, const RenderedElement& element, PlaceSide side);

/// Where a new product goes when no place was chosen: after the last product form, else before
/// the body's end tag, else the end of the page.
BlockPlace DefaultProductPlace(std::string_view page);

/// The status line: New product goes after "New this season". / before "…". / "New product goes
/// here." when no label.
std::string DescribePlace(const BlockPlace& place);

}  // namespace vendix
