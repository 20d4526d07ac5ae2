#include "host/page_cut.h"

#include "host/html_scan.h"
#include "model/ascii_text.h"

namespace vendix {

namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

std::size_t SkipLineBreaks(std::string_view text, std::size_t from, std::size_t end) {
  while (from < end && IsLineBreak(text[from])) ++from;
  return from;
}

std::size_t BackOverLineBreaks(std::string_view text, std::size_t end, std::size_t floor) {
  while (end > floor && IsLineBreak(text[end - 1])) --end;
  return end;
}

constexpr std::string_view kItemComment = "<!--item";

}  // namespace

std::string_view TrimLineBreaks(std::string_view text) {
  while (!text.empty() && IsLineBreak(text.back())) text.remove_suffix(1);
  while (!text.empty() && IsLineBreak(text.front())) text.remove_prefix(1);
  return text;
}

PageCut LocateCut(std::string_view body, std::size_t cursor) {
  PageCut cut;
  cut.beforeEnd = cut.afterBegin = cursor;

  // The form enclosing the cursor: the nearest opening tag before it, not closed before it, and
  // closed before any other form opens.
  const std::size_t tagBegin = html::RFindTag(body, "<form", cursor);
  if (tagBegin == npos) return cut;
  const std::size_t tagEnd = html::TagEnd(body, tagBegin);
  if (tagEnd == npos || tagEnd > cursor) return cut;
  const std::size_t endTag = html::FindTag(body, "</form", tagEnd);
  if (endTag == npos || endTag < cursor) return cut;
  if (html::FindTag(body, "<form", cursor, endTag) != npos) return cut;

  // A product form posts to the cart's AddItem command.
  const std::string_view tag = body.substr(tagBegin, tagEnd - tagBegin);
  const std::size_t program = IFind(tag, "vendix.exe");
  if (program == npos || IFind(tag, "-additem", program) == npos) return cut;

  cut.tagBegin = tagBegin;
  cut.tagEnd = tagEnd;
  const std::size_t endTagEnd = html::TagEnd(body, endTag);
  cut.formEnd = endTagEnd == npos ? body.size() : endTagEnd;

  const std::string_view form = body.substr(0, endTag);
  const std::size_t firstItem = IFind(form, kItemComment, tagEnd);
  const std::size_t secondItem = firstItem == npos ? npos : IFind(form, kItemComment, firstItem + kItemComment.size());
  if (secondItem == npos) {
    // One item (a lone item comment is part of the content): the content between the line
    // ends that follow the opening tag and those before the end tag.
    cut.kind = PageCut::Kind::FormContent;
    cut.beforeEnd = SkipLineBreaks(body, tagEnd, endTag);
    cut.afterBegin = BackOverLineBreaks(body, endTag, cut.beforeEnd);
    return cut;
  }

  // The block whose item comment is the last one before the cursor; the first block when the
  // cursor lies before every item comment of the form.
  cut.kind = PageCut::Kind::ItemBlock;
  const std::size_t inForm = IRFind(body.substr(tagEnd, cursor - tagEnd), kItemComment);
  const std::size_t block = inForm == npos ? firstItem : tagEnd + inForm;
  std::size_t next = IFind(form, kItemComment, block + kItemComment.size());
  cut.lastItem = next == npos;
  if (cut.lastItem) next = endTag;
  cut.beforeEnd = block;
  // The next block's separator ("<P>" and the empty line before its comment) stays.
  std::size_t end = BackOverLineBreaks(body, next, block);
  if (!cut.lastItem && end >= block + 3 && IEquals(body.substr(end - 3, 3), "<p>"))
    end = BackOverLineBreaks(body, end - 3, block);
  cut.afterBegin = end;
  return cut;
}

}  // namespace vendix
