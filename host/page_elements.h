#pragma once
// The elements of a page as a browser's parser would build them, located in the source: where each
// starts, where its content ends (its end tag, or where the parser ends it when the tag is omitted)
// and how many elements of its name come before it. Built on the same tag scan as the form index:
// comments, raw-text elements (script, style, textarea, ...) and forms nested in a form make no
// elements. Parser rules that only move nodes around (foster parenting, misnested formatting tags)
// are left out: they do not change where an element's source lies.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vendix::html {

struct PageElement {
  std::string name;            // lower case
  std::size_t begin = 0;       // the start tag's "<"
  std::size_t tagEnd = 0;      // just after the start tag's ">"
  std::size_t contentEnd = 0;  // the end tag's "<", or where the parser closed the element
  std::size_t end = 0;         // just after the end tag's ">", or contentEnd when it has none
  bool endTagWritten = false;
  int parent = -1;  // index into the scan, -1 at the top
  int ordinal = 0;  // elements of the same name before it in document order
};

/// Every element of `page` that has a start tag (and the empty paragraph a stray "</p>" makes), in
/// document order.
std::vector<PageElement> ScanElements(std::string_view page);

/// Whether elements of that name lay out as blocks of their own (as opposed to inline content).
bool IsBlockName(std::string_view name);

/// Whether `text` shows nothing: only blanks, comments and script or style elements.
bool ShowsNothing(std::string_view text);

}  // namespace vendix::html
