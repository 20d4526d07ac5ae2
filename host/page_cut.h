#pragma once
// Where the cursor lies in a page body and which part of it an insertion replaces. Everything is
// confined to the form that encloses the cursor: nothing outside that form is looked at or cut.
#include <cstddef>
#include <string_view>

namespace vendix {

struct PageCut {
  enum class Kind {
    AtCursor,     ///< not in a product form: the new HTML goes at the cursor
    FormContent,  ///< a one-item form (or one with a single item block): its content is replaced
    ItemBlock,    ///< the item block at the cursor in a form with several blocks
  };
  Kind kind = Kind::AtCursor;
  /// The replaced part is [beforeEnd, afterBegin); the line ends around it stay.
  std::size_t beforeEnd = 0;
  std::size_t afterBegin = 0;
  /// The form's opening tag [tagBegin, tagEnd) and the position just after its end tag.
  std::size_t tagBegin = 0;
  std::size_t tagEnd = 0;
  std::size_t formEnd = 0;
  bool lastItem = false;  ///< ItemBlock: no item block follows in the form
};

/// The cut for a cursor at byte `cursor` of `body` (a body without the marker).
PageCut LocateCut(std::string_view body, std::size_t cursor);

/// `text` without CR and LF characters at its start and end; other blanks stay.
std::string_view TrimLineBreaks(std::string_view text);

}  // namespace vendix
