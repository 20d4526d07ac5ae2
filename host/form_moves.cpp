#include "host/form_moves.h"

#include <vector>

#include "host/form_index.h"
#include "host/form_reader.h"
#include "host/page_elements.h"

namespace vendix {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }
bool IsBlank(char c) { return IsSpace(c) || c == '\r' || c == '\n' || c == '\f'; }
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

struct Span {
  std::size_t begin = 0, end = 0;
};

// The form with that index in the element scan; nullptr when the page has no such form.
const html::PageElement* FindForm(std::string_view page, const std::vector<html::PageElement>& elements,
                                  int formIndex) {
  const auto forms = html::FormSpans(page);
  if (formIndex < 0 || std::size_t(formIndex) >= forms.size()) return nullptr;
  for (const auto& element : elements)
    if (element.name == "form" && element.begin == forms[formIndex].begin) return &element;
  return nullptr;
}

// An element's source without the blanks before where the parser ended it.
Span Extent(std::string_view page, const html::PageElement& element) {
  Span span{element.begin, element.end};
  if (!element.endTagWritten)
    while (span.end > element.tagEnd && IsBlank(page[span.end - 1])) --span.end;
  return span;
}

// What moves as one piece in a container: each block, and each run of text and inline elements
// between blocks. Blanks, comments and scripts between them stay where they are.
std::vector<Span> MovablePieces(std::string_view page, const std::vector<html::PageElement>& elements, int parent) {
  std::size_t from = parent < 0 ? 0 : elements[parent].tagEnd;
  const std::size_t to = parent < 0 ? page.size() : elements[parent].contentEnd;
  std::vector<Span> pieces;
  const auto addRun = [&](std::size_t begin, std::size_t end) {
    if (begin >= end || html::ShowsNothing(page.substr(begin, end - begin))) return;
    while (IsBlank(page[begin])) ++begin;
    while (IsBlank(page[end - 1])) --end;
    pieces.push_back({begin, end});
  };
  // An inline element holding a block (<font><form>...</form></font>) stands apart like a block.
  std::vector<bool> holdsBlock(elements.size(), false);
  for (std::size_t i = elements.size(); i-- > 0;)
    if (elements[i].parent >= 0 && (holdsBlock[i] || html::IsBlockName(elements[i].name)))
      holdsBlock[elements[i].parent] = true;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const html::PageElement& element = elements[i];
    // A form written around table rows holds rows that are its siblings to the parser.
    if (element.parent != parent || element.begin < from) continue;
    if (!html::IsBlockName(element.name) && !holdsBlock[i]) continue;
    addRun(from, element.begin);
    pieces.push_back(Extent(page, element));
    from = element.end;
  }
  addRun(from, to);
  return pieces;
}

}  // namespace

std::optional<PageEdit> RemoveForm(std::string_view page, int formIndex, std::string* productName) {
  const auto elements = html::ScanElements(page);
  const html::PageElement* form = FindForm(page, elements, formIndex);
  if (!form) return std::nullopt;
  Span cut = Extent(page, *form);
  if (productName) {
    *productName = GetFieldValue(page.substr(cut.begin, cut.end - cut.begin), "Item");
    if (productName->empty()) *productName = "the product";
  }

  // Alone on its line(s): the lines go with it.
  std::size_t left = cut.begin, right = cut.end;
  while (left > 0 && IsSpace(page[left - 1])) --left;
  while (right < page.size() && IsSpace(page[right])) ++right;
  const bool lineStart = left == 0 || IsLineBreak(page[left - 1]);
  if (lineStart && right == page.size()) {
    cut = {left, right};
  } else if (lineStart && IsLineBreak(page[right])) {
    right += page.compare(right, 2, "\r\n") == 0 ? 2 : 1;
    cut = {left, right};
  }
  return PageEdit{cut.begin, cut.end, {}, cut.begin};
}

std::optional<PageEdit> MoveForm(std::string_view page, int formIndex, MoveDirection direction) {
  const auto elements = html::ScanElements(page);
  const html::PageElement* form = FindForm(page, elements, formIndex);
  if (!form) return std::nullopt;
  // A form alone in inline elements (<font><form>...</form></font>) moves with them.
  const html::PageElement* moving = form;
  while (moving->parent >= 0 && !html::IsBlockName(elements[moving->parent].name) &&
         MovablePieces(page, elements, moving->parent).size() == 1)
    moving = &elements[moving->parent];
  const Span own = Extent(page, *moving);
  const auto pieces = MovablePieces(page, elements, moving->parent);
  std::size_t at = 0;
  while (at < pieces.size() && (pieces[at].begin != own.begin || pieces[at].end != own.end)) ++at;
  if (at == pieces.size()) return std::nullopt;
  const bool up = direction == MoveDirection::Up;
  if (up ? at == 0 : at + 1 == pieces.size()) return std::nullopt;

  const Span first = pieces[up ? at - 1 : at];
  const Span second = pieces[up ? at : at + 1];
  const auto text = [&](Span span) { return page.substr(span.begin, span.end - span.begin); };
  const std::string_view between = page.substr(first.end, second.begin - first.end);
  PageEdit edit;
  edit.begin = first.begin;
  edit.end = second.end;
  edit.text.append(text(second)).append(between).append(text(first));
  edit.cursor = (up ? first.begin : first.begin + (second.end - second.begin) + between.size()) +
                (form->begin - own.begin);
  return edit;
}

std::string RemovedNotice(std::string_view productName) {
  return "Removed " + std::string(productName) + " \xE2\x80\x94 Ctrl+Z brings it back";
}

}  // namespace vendix
