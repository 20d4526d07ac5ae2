#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/ascii_text.h"
#include "text/line_ends.h"

namespace vendix {

/// What the latest reading of the page left for the insertions: the body as it was read and the
/// part of it that an insertion replaces. Owned by the add-in and kept across launches; every
/// reading starts it afresh, and the insertions of one launch all replace the same part.
struct PageState {
  bool blnFormRead = false;   ///< the cursor lay in a product form: its content is replaced
  bool blnMultiItem = false;  ///< that form has several item blocks: the block at the cursor is replaced
  bool blnLastItem = false;   ///< that block is the last one, which holds the add-to-cart control
  std::string strMarker;      ///< the marker the reading pasted at the cursor
  std::size_t markerPos = npos;  ///< where it stood in `body` (0-based); npos when it was not found
  std::size_t pageMarkerPos = npos;  ///< where it stands in the page's body, beside any older markers
  /// The body as read, without any marker; held once so that large pages are not copied twice.
  std::string body;
  std::size_t beforeEnd = 0;   ///< the text kept in front of the new HTML is body[0, beforeEnd)
  std::size_t afterBegin = 0;  ///< the text kept behind it is body[afterBegin, end)
  std::size_t formEnd = 0;     ///< just after the read form's end tag, where a cart snippet goes
  /// The line end most of the page's lines used before the launch's first insertion.
  std::optional<LineEnd> pageLineEnd;

  std::string_view strBefore() const { return std::string_view(body).substr(0, beforeEnd); }
  std::string_view strAfter() const { return std::string_view(body).substr(afterBegin); }
  bool markerFound() const { return markerPos != npos; }
};

}  // namespace vendix
