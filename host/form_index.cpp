#include "host/form_index.h"

#include <array>

#include "host/html_scan.h"
#include "model/ascii_text.h"

namespace vendix::html {

namespace {

// Elements whose content the parser reads as text, so a "<form" in them is no tag.
constexpr std::array<std::string_view, 4> kRawText = {"script", "style", "textarea", "title"};

// The element name of a tag's text ("<form ...>" -> "form", "</form>" -> "/form").
std::string_view TagName(std::string_view tag) {
  std::size_t end = 1;
  while (end < tag.size() && tag[end] != '>' && tag[end] != ' ' && tag[end] != '\t' && tag[end] != '\r' &&
         tag[end] != '\n' && tag[end] != '\f' && !(tag[end] == '/' && end > 1))
    ++end;
  return tag.substr(1, end - 1);
}

}  // namespace

std::vector<FormSpan> FormSpans(std::string_view page) {
  std::vector<FormSpan> forms;
  bool open = false;  // a form started and its "</form>" not yet seen
  for (std::size_t at = 0;;) {
    const auto tag = NextTag(page, at);
    if (!tag) break;
    at = tag->end;
    const std::string_view name = TagName(tag->text);
    if (IEquals(name, "form")) {
      if (open) continue;  // nested: the parser ignores it
      forms.push_back({tag->begin, tag->end, npos});
      open = true;
    } else if (IEquals(name, "/form")) {
      if (open) forms.back().end = tag->end;
      open = false;
    } else {
      for (const std::string_view raw : kRawText) {
        if (!IEquals(name, raw)) continue;
        const std::string close = "</" + std::string(raw);
        const std::size_t closeAt = FindTag(page, close, at);
        at = closeAt == npos ? page.size() : closeAt;
        break;
      }
    }
  }
  if (!forms.empty() && forms.back().end == npos) forms.back().end = page.size();
  return forms;
}

std::optional<std::size_t> FormIndexAt(std::string_view page, std::size_t offset) {
  const auto forms = FormSpans(page);
  for (std::size_t i = 0; i < forms.size(); ++i)
    if (offset >= forms[i].begin && offset < forms[i].end) return i;
  return std::nullopt;
}

}  // namespace vendix::html
