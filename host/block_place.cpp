#include "host/block_place.h"

#include <algorithm>
#include <vector>

#include "generate/html_escape.h"
#include "host/form_index.h"
#include "host/html_scan.h"
#include "host/named_char_refs.h"
#include "host/page_elements.h"
#include "model/ascii_text.h"

namespace vendix {

namespace {

constexpr std::size_t kLabelLength = 40;  // characters
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

bool IsContainer(std::string_view name) {
  return name == "td" || name == "th" || name == "li" || name == "dd" || name == "body";
}

const html::PageElement* FindElement(const std::vector<html::PageElement>& elements, std::string_view name,
                                     int ordinal) {
  for (const auto& element : elements)
    if (element.name == name && element.ordinal == ordinal) return &element;
  return nullptr;
}

// Where the tags of blocks and line breaks start: they part the words around them. An end tag that
// ends nothing is not among them.
std::vector<std::size_t> WordBreaks(const std::vector<html::PageElement>& elements) {
  std::vector<std::size_t> breaks;
  for (const auto& element : elements) {
    if (element.name != "br" && !html::IsBlockName(element.name)) continue;
    breaks.push_back(element.begin);
    if (element.endTagWritten) breaks.push_back(element.contentEnd);
  }
  std::sort(breaks.begin(), breaks.end());
  return breaks;
}

// The label's text of page[from, to): tags, comments and the content of scripts and the like dropped.
std::string ShownText(std::string_view page, std::size_t from, std::size_t to, const std::vector<std::size_t>& breaks) {
  std::string raw;
  for (std::size_t at = from; at < to;) {
    if (page.compare(at, 4, "<!--") == 0) {
      const std::size_t close = page.find("-->", at + 4);
      at = close == npos ? to : close + 3;
      continue;
    }
    const char next = at + 1 < to ? page[at + 1] : '\0';
    const bool letter = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
    if (page[at] != '<' || !(letter || next == '/' || next == '!')) {
      raw += page[at++];
      continue;
    }
    const std::size_t end = html::TagEnd(page, at);
    if (end == npos || end > to) break;
    if (std::binary_search(breaks.begin(), breaks.end(), at)) raw += ' ';
    std::size_t nameEnd = at + (next == '/' ? 2 : 1);
    std::string name;
    while (nameEnd < end && page[nameEnd] != '>' && page[nameEnd] != '/' && page[nameEnd] != ' ' &&
           page[nameEnd] != '\t' && page[nameEnd] != '\r' && page[nameEnd] != '\n')
      name += AsciiLower(page[nameEnd++]);
    at = end;
    if (next != '/' && (name == "script" || name == "style" || name == "title" || name == "textarea")) {
      const std::size_t close = html::FindTag(page, "</" + name, end, to);
      at = close == npos ? to : close;
      continue;
    }
  }
  return DecodeCharRefs(DecodeNamedCharRefs(raw));
}

// Blanks (a no-break space among them) made one space, none at either end, cut after the label's
// length at a character boundary.
std::string Label(std::string_view text) {
  std::string label;
  std::size_t characters = 0;
  bool space = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' ||
                       (c == '\xC2' && at + 1 < text.size() && text[at + 1] == '\xA0');
    if (blank) {
      if (c == '\xC2') ++at;
      space = !label.empty();
      continue;
    }
    const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (startsCharacter) {
      if (characters + (space ? 1 : 0) >= kLabelLength) return label + std::string(kEllipsis);
      if (space) {
        label += ' ';
        ++characters;
      }
      ++characters;
    }
    space = false;
    label += c;
  }
  return label;
}

bool IsProductFormTag(std::string_view tag) {
  const std::size_t program = IFind(tag, "vendix.exe");
  return program != npos && IFind(tag, "-additem", program) != npos;
}

// The name of the product a form's side is nearest to (the first item's before it, the last's
// after it); empty when the form names none.
std::string ProductName(std::string_view page, const html::PageElement& form, PlaceSide side) {
  std::string name;
  for (auto tag = html::NextTag(page, form.tagEnd); tag && tag->end <= form.contentEnd;
       tag = html::NextTag(page, tag->end)) {
    const auto field = html::AttributeValue(tag->text, "name");
    if (!field || !IEquals(*field, "Item")) continue;
    name = DecodeCharRefs(html::AttributeValue(tag->text, "value").value_or(""));
    if (side == PlaceSide::Before && !name.empty()) break;
  }
  return Label(name);
}

bool IsProductForm(std::string_view page, const html::PageElement& element) {
  return element.name == "form" && IsProductFormTag(page.substr(element.begin, element.tagEnd - element.begin));
}

// A product form is named by its product, any other block by its text.
std::string LabelOf(std::string_view page, const std::vector<html::PageElement>& elements,
                    const html::PageElement& element, PlaceSide side) {
  if (IsProductForm(page, element))
    if (std::string name = ProductName(page, element, side); !name.empty()) return name;
  return Label(ShownText(page, element.tagEnd, element.contentEnd, WordBreaks(elements)));
}

// A boundary after something moves past its line's end when only spaces follow it there.
std::size_t LineAfter(std::string_view page, std::size_t at) {
  std::size_t i = at;
  while (i < page.size() && IsSpace(page[i])) ++i;
  if (i == page.size()) return i;
  if (page[i] == '\r') return i + 1 < page.size() && page[i + 1] == '\n' ? i + 2 : i + 1;
  if (page[i] == '\n') return i + 1;
  return at;
}

// A boundary before something moves to its line's start when only spaces precede it there.
std::size_t LineBefore(std::string_view page, std::size_t at) {
  std::size_t i = at;
  while (i > 0 && IsSpace(page[i - 1])) --i;
  if (i == 0 || page[i - 1] == '\n' || page[i - 1] == '\r') return i;
  return at;
}

// After an element: past its end tag, or where the parser ended it (before what ended it).
std::size_t AfterElement(std::string_view page, const html::PageElement& element) {
  const bool endsWithTag = element.endTagWritten || element.end == element.tagEnd;
  return endsWithTag ? LineAfter(page, element.end) : LineBefore(page, element.end);
}

}  // namespace

std::optional<BlockPlace> PlaceAtElement(std::string_view page, const RenderedElement& element, PlaceSide side) {
  std::string name(element.tag);
  for (char& c : name) c = AsciiLower(c);
  const auto elements = html::ScanElements(page);
  const html::PageElement* found = FindElement(elements, name, element.ordinal);
  if (!found) return std::nullopt;
  BlockPlace place;
  place.side = side;
  place.label = LabelOf(page, elements, *found, side);
  if (IsContainer(name))
    place.offset = side == PlaceSide::Before ? LineAfter(page, found->tagEnd) : LineBefore(page, found->contentEnd);
  else
    place.offset = side == PlaceSide::Before ? LineBefore(page, found->begin) : AfterElement(page, *found);
  return place;
}

BlockPlace DefaultProductPlace(std::string_view page) {
  const auto elements = html::ScanElements(page);
  const auto forms = html::FormSpans(page);
  for (auto form = forms.rbegin(); form != forms.rend(); ++form) {
    if (!IsProductFormTag(page.substr(form->begin, form->tagEnd - form->begin))) continue;
    for (const auto& element : elements) {
      if (element.name != "form" || element.begin != form->begin) continue;
      return BlockPlace{AfterElement(page, element), PlaceSide::After, LabelOf(page, elements, element, PlaceSide::After)};
    }
  }
  for (const std::string_view name : {"body", "html"})
    for (const auto& element : elements)
      if (element.name == name && element.endTagWritten)
        return BlockPlace{LineBefore(page, element.contentEnd), PlaceSide::Before, {}};
  return BlockPlace{page.size(), PlaceSide::After, {}};
}

std::string DescribePlace(const BlockPlace& place) {
  if (place.label.empty()) return "New product goes here.";
  return std::string("New product goes ") + (place.side == PlaceSide::Before ? "before" : "after") + " \"" +
         place.label + "\".";
}

}  // namespace vendix
