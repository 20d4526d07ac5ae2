#include "host/page_insert.h"

#include <algorithm>
#include <optional>

#include "host/exact_search.h"
#include "host/host_messages.h"
#include "host/html_scan.h"
#include "host/page_cut.h"
#include "model/ascii_text.h"

namespace vendix {

namespace {

// Calls `lines(text)` for each stretch of `html` between its lines and `data(text)` for each
// stretch whose line breaks are data, in order: a quoted attribute value, which the cart gets as
// written, and a textarea's text, which is the box's first content.
template <class Lines, class Data>
void SplitAtData(std::string_view html, Lines lines, Data data) {
  std::size_t from = 0;  // the start of what is not handed on yet
  auto take = [&](std::size_t begin, std::size_t end) {
    lines(html.substr(from, begin - from));
    data(html.substr(begin, end - begin));
    from = end;
  };
  std::size_t next = 0;  // where the next tag is looked for
  for (auto tag = html::NextTag(html, 0); tag; tag = html::NextTag(html, next)) {
    next = tag->end;
    // Quoted as the reader reads a value: `="..."`.
    for (std::size_t i = tag->begin + 1; i < tag->end; ++i) {
      if (html[i] != '"' || html[i - 1] != '=') continue;
      const std::size_t close = html.find('"', i + 1);
      if (close == npos || close >= tag->end) break;
      take(i + 1, close);
      i = close;
    }
    if (html::FindTag(tag->text, "<textarea") == 0) {
      next = std::min(IFind(html, "</textarea", tag->end), html.size());
      take(tag->end, next);
    }
  }
  lines(html.substr(from));
}

// The content of the first product form in `html`: after its opening tag, up to its end tag.
std::optional<std::string_view> ProductFormContent(std::string_view html) {
  const std::size_t action = IFind(html, "-additem");
  if (action == npos) return std::nullopt;
  const std::size_t tagEnd = html.find('>', action);
  if (tagEnd == npos) return std::nullopt;
  std::string_view content = html.substr(tagEnd + 1);
  if (const std::size_t end = IFind(content, "</form"); end != npos) content = content.substr(0, end);
  return content;
}

// A middle item block has no add-to-cart control: the new form's own one, written last, is dropped
// together with the "<br>" written in front of it.
std::string_view WithoutAddToCart(std::string_view content) {
  const std::size_t submit = IRFind(content, "<input type=submit");
  const std::size_t image = IRFind(content, "<input type=image");
  const std::size_t control = submit == npos ? image : image == npos ? submit : std::max(submit, image);
  if (control == npos) return content;
  content = content.substr(0, control);
  if (content.size() >= 4 && IEquals(content.substr(content.size() - 4), "<br>")) content.remove_suffix(4);
  return content;
}

// The new block starts with its own item comment ("<!--Item 1-->" for a single product); the block
// it replaces keeps its comment, so the items of the form stay numbered in order.
void KeepItemComment(std::string_view oldBlock, std::string_view& replacement, std::string& out) {
  constexpr std::string_view kComment = "<!--item";
  if (!IStartsWith(oldBlock, kComment) || !IStartsWith(replacement, kComment)) return;
  const std::size_t oldEnd = oldBlock.find("-->");
  const std::size_t newEnd = replacement.find("-->");
  if (oldEnd == npos || newEnd == npos) return;
  out += oldBlock.substr(0, oldEnd + 3);
  replacement.remove_prefix(newEnd + 3);
}

// An insertion turns [from, to) of the saved body into `text`.
struct Replacement {
  std::size_t from = 0;
  std::size_t to = 0;
  std::string text;
};

// New HTML is written with the line end of the text it replaces, or the page's own: the
// generators write CR LF, which would be foreign in a page whose lines end in LF. The page's is
// taken once a launch, before its first insertion changes the page's count.
std::string InPageLineEnds(std::string_view html, std::string_view replaced, const Host& host,
                           std::optional<LineEnd>& pageLineEnd) {
  auto end = MostUsedHtmlLineEnd(replaced);
  if (!end) {
    if (!pageLineEnd) pageLineEnd = host.PageLineEnd();
    end = pageLineEnd;
  }
  return WithHtmlLineEnds(html, *end);
}

Replacement PlanInsertion(PageState& state, std::string_view html, const Host& host) {
  Replacement plan{state.beforeEnd, state.afterBegin, {}};
  std::string_view replacement = html;
  if (state.blnFormRead) {
    if (const auto content = ProductFormContent(html)) {
      replacement = TrimLineBreaks(state.blnMultiItem && !state.blnLastItem ? WithoutAddToCart(*content) : *content);
      if (state.blnMultiItem) KeepItemComment(std::string_view(state.body).substr(state.beforeEnd), replacement, plan.text);
    } else {
      plan.from = plan.to = state.formEnd;  // a cart snippet never goes inside the product form
    }
  }
  AppendWithout(plan.text, replacement, state.strMarker);
  plan.text = InPageLineEnds(plan.text, std::string_view(state.body).substr(plan.from, plan.to - plan.from), host,
                             state.pageLineEnd);
  return plan;
}

}  // namespace

std::optional<LineEnd> MostUsedHtmlLineEnd(std::string_view html) {
  std::string between;
  // A separator keeps a CR before a value and an LF after it from counting as one CR LF.
  SplitAtData(html, [&](std::string_view text) { between.append(text).push_back(' '); }, [](std::string_view) {});
  return MostUsedLineEnd(between);
}

std::string WithHtmlLineEnds(std::string_view html, LineEnd end) {
  std::string out;
  out.reserve(html.size() + html.size() / 32);
  SplitAtData(html, [&](std::string_view text) { out += WithLineEnds(text, end); },
              [&](std::string_view text) { out += text; });
  return out;
}

bool InsertHTML(Host& host, PageState& state, std::string_view html, UserMessages& messages,
                std::string_view hostName) {
  if (!CheckHost(host, messages, hostName, HostCheck::Insert)) return false;
  if (host.ViewMode() != 1) host.SetViewMode(1);
  if (!state.markerFound()) {
    // Nothing was saved by the reading: the page stays as it is and the HTML goes at the cursor.
    std::string text;
    AppendWithout(text, html, state.strMarker);
    std::optional<LineEnd> pageLineEnd;
    host.PasteAtCursor(InPageLineEnds(text, {}, host, pageLineEnd));
    return true;
  }
  // The new body is made in the saved one and the saved one restored afterwards: a large page is
  // not copied once more, and the next insertion of the launch starts from the same texts.
  const Replacement plan = PlanInsertion(state, html, host);
  struct Restore {
    std::string& body;
    const Replacement& plan;
    std::string kept;
    ~Restore() { body.replace(plan.from, plan.text.size(), kept); }
  } restore{state.body, plan, state.body.substr(plan.from, plan.to - plan.from)};
  state.body.replace(plan.from, plan.to - plan.from, plan.text);
  host.SetBodyHTML("");
  host.PasteAtCursor(state.body);
  state.pageMarkerPos = npos;  // the page holds no marker any more
  return true;
}

void RemoveMarker(Host& host, PageState& state) {
  if (state.pageMarkerPos == npos || state.strMarker.empty() || !host.HasActiveDocument()) return;
  std::string body = host.BodyHTML();
  const std::string_view marker = state.strMarker;
  // Only the marker this reading pasted goes: older ones are part of the page as it was.
  if (std::string_view(body).substr(std::min(state.pageMarkerPos, body.size()), marker.size()) == marker) {
    body.erase(state.pageMarkerPos, marker.size());
    host.SetBodyHTML(body);
  }
  state.pageMarkerPos = npos;
}

bool HoldsRequiredFieldMessage(std::string_view text) {
  return IContains(text, "fields have been left blank") || IContains(text, "field has been left blank");
}

InsertButtonResult OnInsertButton(InsertButton button, std::string_view boxText, bool retainItem, Host& host,
                                  PageState& state, UserMessages& messages, std::string_view hostName) {
  InsertButtonResult result;
  if (button == InsertButton::HTMLCode && HoldsRequiredFieldMessage(boxText)) {
    // The message sends the owner back to fill the fields: closing would throw the product away.
    messages.Show(kApplicationTitle, boxText);
    return result;
  }
  result.inserted = InsertHTML(host, state, boxText, messages, hostName);
  result.closeWizard = !retainItem;
  return result;
}

}  // namespace vendix
