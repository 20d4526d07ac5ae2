#include "host/page_elements.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <unordered_map>

#include "host/html_scan.h"
#include "model/ascii_text.h"

namespace vendix::html {

namespace {

using Names = std::initializer_list<std::string_view>;

bool OneOf(std::string_view name, Names names) { return std::find(names.begin(), names.end(), name) != names.end(); }
template <std::size_t N>
bool OneOf(std::string_view name, const std::string_view (&names)[N]) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

bool IsHeading(std::string_view name) { return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6'; }

constexpr std::string_view kVoid[] = {"area",  "base",  "basefont", "bgsound", "br",    "col",    "embed",
                                      "frame", "hr",    "img",      "image",   "input", "keygen", "link",
                                      "meta",  "param", "source",   "track",   "wbr"};
// Their content is text up to their end tag: a tag in it is no element.
constexpr std::string_view kRawText[] = {"script", "style",   "textarea", "title",   "xmp",
                                         "iframe", "noembed", "noframes", "noscript"};
// Their start tag ends an open paragraph.
constexpr std::string_view kClosesParagraph[] = {
    "address",  "article",    "aside",   "blockquote", "center", "details", "dialog",  "dir",  "div", "dl",
    "fieldset", "figcaption", "figure",  "footer",     "header", "hgroup",  "main",    "menu", "nav", "ol",
    "p",        "search",     "section", "summary",    "ul",     "pre",     "listing", "hr",   "xmp", "plaintext"};
// Their end tag ends what was opened in them, as far as the nearest table cell.
constexpr std::string_view kBlockEndTags[] = {
    "address", "article", "aside",    "blockquote", "button", "center", "details", "dialog",  "dir",
    "div",     "dl",      "fieldset", "figcaption", "figure", "footer", "header",  "hgroup",  "listing",
    "main",    "menu",    "nav",      "ol",         "pre",    "search", "section", "summary", "ul"};
// An unmatched end tag reaches no element past one of these.
constexpr std::string_view kSpecial[] = {
    "address",  "applet",   "area",     "article", "aside",   "base",     "basefont",   "bgsound", "blockquote",
    "body",     "br",       "button",   "caption", "center",  "col",      "colgroup",   "dd",      "details",
    "dir",      "div",      "dl",       "dt",      "embed",   "fieldset", "figcaption", "figure",  "footer",
    "form",     "frame",    "frameset", "h1",      "h2",      "h3",       "h4",         "h5",      "h6",
    "head",     "header",   "hgroup",   "hr",      "html",    "iframe",   "img",        "input",   "keygen",
    "li",       "link",     "listing",  "main",    "marquee", "menu",     "meta",       "nav",     "noembed",
    "noframes", "noscript", "object",   "ol",      "p",       "param",    "plaintext",  "pre",     "script",
    "search",   "section",  "select",   "source",  "style",   "summary",  "table",      "tbody",   "td",
    "template", "textarea", "tfoot",    "th",      "thead",   "title",    "tr",         "track",   "ul",
    "wbr",      "xmp"};
// What goes into the head even after it closed, so it starts no body.
constexpr std::string_view kHeadContent[] = {"base",   "basefont", "bgsound",  "link",  "meta",    "noframes",
                                             "script", "style",    "template", "title", "noscript"};
// Outside a table the parser drops them.
constexpr std::string_view kTablePart[] = {"td", "th", "tr", "tbody", "thead", "tfoot", "caption", "colgroup", "col"};

// How far down the open elements an end tag or a start tag that ends an element looks.
enum class Scope { Default, Button, ListItem, Table };

bool Bounds(std::string_view name, Scope scope) {
  if (OneOf(name, {"html", "table", "template"})) return true;
  if (scope == Scope::Table) return false;
  if (OneOf(name, {"applet", "caption", "td", "th", "marquee", "object"})) return true;
  if (scope == Scope::Button) return name == "button";
  if (scope == Scope::ListItem) return name == "ol" || name == "ul";
  return false;
}

// Pages without a document type, or with one of the old ones, lay out as the old browsers did:
// there a table does not end the paragraph it stands in.
bool OldLayout(std::string_view page) {
  const auto first = NextTag(page, 0);
  if (!first || !IStartsWith(first->text, "<!doctype")) return true;
  const std::string_view doctype = first->text;
  const std::size_t keyword = IFind(doctype, "public");
  if (keyword == npos) return false;
  const std::size_t open = doctype.find_first_of("\"'", keyword);
  if (open == npos) return false;
  const std::size_t close = doctype.find(doctype[open], open + 1);
  if (close == npos) return false;
  const std::string_view id = doctype.substr(open + 1, close - open - 1);
  const bool systemId = doctype.find_first_of("\"'", close + 1) != npos;
  for (const std::string_view old :
       {"-//W3C//DTD HTML 2", "-//W3C//DTD HTML 3", "-//IETF//", "-//W3O//", "-//W3C//DTD HTML 4.0 Transitional//",
        "-//W3C//DTD HTML 4.0 Frameset//", "-//W3C//DTD W3 HTML//"})
    if (IStartsWith(id, old)) return true;
  return !systemId && (IStartsWith(id, "-//W3C//DTD HTML 4.01 Transitional//") ||
                       IStartsWith(id, "-//W3C//DTD HTML 4.01 Frameset//"));
}

// The element name of a tag, lower case, and whether it is an end tag.
std::pair<std::string, bool> NameOf(std::string_view tag) {
  const bool endTag = tag.size() > 1 && tag[1] == '/';
  std::size_t at = endTag ? 2 : 1;
  std::string name;
  while (at < tag.size() && !IsBlank(tag[at]) && tag[at] != '>' && tag[at] != '/') name += AsciiLower(tag[at++]);
  return {std::move(name), endTag};
}

// The first byte in [from, to) that a browser shows or keeps as text: not a blank, not in a comment.
std::size_t FirstShown(std::string_view page, std::size_t from, std::size_t to) {
  for (std::size_t at = from; at < to;) {
    if (page.compare(at, 4, "<!--") == 0) {
      const std::size_t close = page.find("-->", at + 4);
      at = close == npos ? page.size() : close + 3;
    } else if (page.compare(at, 2, "<?") == 0) {
      const std::size_t close = page.find('>', at);
      at = close == npos ? page.size() : close + 1;
    } else if (IsBlank(page[at])) {
      ++at;
    } else {
      return at;
    }
  }
  return npos;
}

class Builder {
 public:
  explicit Builder(std::string_view page) : page_(page), oldLayout_(OldLayout(page)) {}

  std::vector<PageElement> Build() && {
    elements_.reserve(std::size_t(std::count(page_.begin(), page_.end(), '<')));
    std::size_t at = 0;
    for (auto tag = NextTag(page_, at); tag; tag = NextTag(page_, at)) {
      TextUntil(at, tag->begin);
      auto [name, endTag] = NameOf(tag->text);
      if (name.empty() || name[0] == '!') {
        at = tag->end;
      } else if (endTag) {
        End(*tag, name);
        at = tag->end;
      } else {
        at = Start(*tag, name);
      }
    }
    // What is still open ends before a comment, tag or script left unfinished at the end.
    const std::size_t stop = std::min(stop_, Unfinished(at));
    TextUntil(at, stop);
    PopTo(0, stop);
    return std::move(elements_);
  }

 private:
  // The first comment or tag at or after `from` that does not end.
  std::size_t Unfinished(std::size_t from) const {
    for (std::size_t lt = page_.find('<', from); lt != npos; lt = page_.find('<', lt + 1)) {
      if (page_.compare(lt, 4, "<!--") == 0) {
        const std::size_t close = page_.find("-->", lt + 4);
        if (close == npos) return lt;
        lt = close + 2;
      } else if (lt + 1 < page_.size() && (IsLetter(page_[lt + 1]) || page_[lt + 1] == '/' || page_[lt + 1] == '!') &&
                 TagEnd(page_, lt) == npos) {
        return lt;
      }
    }
    return page_.size();
  }

  void TextUntil(std::size_t from, std::size_t to) {
    if (body_ >= 0 || from >= to) return;
    const std::size_t shown = FirstShown(page_, from, to);
    if (shown != npos) StartBody(shown);
  }

  // The parser opens the body itself at the first thing that belongs in it.
  void StartBody(std::size_t at) {
    if (const auto head = Find("head")) PopTo(*head, at);
    body_ = Open("body", at, at);
  }

  std::size_t Start(const Tag& tag, const std::string& name) {
    if (name == "html") {
      if (!Exists("html")) Open(name, tag.begin, tag.end);
      return tag.end;
    }
    if (name == "head") {
      if (!Exists("head") && body_ < 0) Open(name, tag.begin, tag.end);
      return tag.end;
    }
    if (name == "body") {
      if (body_ < 0) {
        if (const auto head = Find("head")) PopTo(*head, tag.begin);
        body_ = Open(name, tag.begin, tag.end);
      }
      return tag.end;
    }
    if (body_ < 0 && !OneOf(name, kHeadContent)) StartBody(tag.begin);
    if (OneOf(name, kTablePart)) {
      TablePart(tag, name);
      return tag.end;
    }
    if (name == "form") {
      if (form_ >= 0) return tag.end;  // nested: the parser drops it
      CloseParagraph(tag.begin);
      form_ = Open(name, tag.begin, tag.end);
      return tag.end;
    }
    if (name == "li" || name == "dd" || name == "dt") {
      const auto same = [&](std::string_view open) {
        return name == "li" ? open == "li" : open == "dd" || open == "dt";
      };
      for (std::size_t i = stack_.size(); i-- > 0;) {
        const std::string& open = Name(i);
        if (same(open)) {
          PopTo(i, tag.begin);
          break;
        }
        if (OneOf(open, kSpecial) && !OneOf(open, {"address", "div", "p"})) break;
      }
      CloseParagraph(tag.begin);
    } else if (IsHeading(name)) {
      CloseParagraph(tag.begin);
      if (!stack_.empty() && IsHeading(Name(stack_.size() - 1))) PopTo(stack_.size() - 1, tag.begin);
    } else if (name == "table") {
      if (!oldLayout_) CloseParagraph(tag.begin);
    } else if (OneOf(name, kClosesParagraph)) {
      CloseParagraph(tag.begin);
    }

    if (OneOf(name, kVoid)) {
      Record(name, tag.begin, tag.end, tag.end, tag.end);
      return tag.end;
    }
    if (name == "plaintext") {
      Record(name, tag.begin, tag.end, page_.size(), page_.size());
      return page_.size();
    }
    if (OneOf(name, kRawText)) {
      const std::size_t close = FindTag(page_, "</" + name, tag.end);
      const std::size_t closeEnd = close == npos ? npos : TagEnd(page_, close);
      const std::size_t contentEnd = close == npos ? page_.size() : close;
      const std::size_t end = closeEnd == npos ? page_.size() : closeEnd;
      const int index = Record(name, tag.begin, tag.end, contentEnd, end);
      elements_[index].endTagWritten = close != npos;
      if (close == npos) stop_ = tag.begin;
      return end;
    }
    Open(name, tag.begin, tag.end);
    return tag.end;
  }

  void TablePart(const Tag& tag, const std::string& name) {
    if (!InScope({"table"}, Scope::Table)) return;  // outside a table the parser drops it
    if (name != "caption" && name != "colgroup" && name != "col")
      if (const auto cell = InScope({"td", "th"}, Scope::Table)) PopTo(*cell, tag.begin);
    // The parts of the table the new one goes into stay open.
    const bool cell = name == "td" || name == "th";
    const auto holds = [&](std::string_view open) {
      if (OneOf(open, {"table", "html", "template"})) return true;
      if (cell && open == "tr") return true;
      return (cell || name == "tr") && OneOf(open, {"tbody", "thead", "tfoot"});
    };
    while (!stack_.empty() && !holds(Name(stack_.size() - 1))) PopTo(stack_.size() - 1, tag.begin);
    if (name == "col")
      Record(name, tag.begin, tag.end, tag.end, tag.end);
    else
      Open(name, tag.begin, tag.end);
  }

  void End(const Tag& tag, const std::string& name) {
    // Before the body starts the parser drops end tags of everything else.
    if (body_ < 0 && !OneOf(name, {"head", "body", "html"})) return;
    if (name == "p") {
      if (const auto p = InScope({"p"}, Scope::Button)) {
        Close(*p, tag);
      } else {  // a stray end tag makes an empty paragraph
        const int index = Record(name, tag.begin, tag.begin, tag.begin, tag.end);
        elements_[index].endTagWritten = true;
      }
    } else if (name == "li") {
      if (const auto li = InScope({"li"}, Scope::ListItem)) Close(*li, tag);
    } else if (name == "dd" || name == "dt") {
      if (const auto item = InScope({name}, Scope::Default)) Close(*item, tag);
    } else if (IsHeading(name)) {
      if (const auto heading = InScope({"h1", "h2", "h3", "h4", "h5", "h6"}, Scope::Default)) Close(*heading, tag);
    } else if (name == "form") {
      EndForm(tag);
    } else if (name == "body" || name == "html") {
      if (const auto open = Find(name)) {
        Close(*open, tag);
      } else if (const auto html = Find("html")) {
        PopTo(*html + 1, tag.begin);
      } else {
        PopTo(0, tag.begin);
      }
    } else if (name == "head") {
      if (const auto head = Find("head")) Close(*head, tag);
    } else if (OneOf(name, {"td", "th", "tr", "tbody", "thead", "tfoot", "table", "caption", "colgroup"})) {
      if (const auto open = InScope({name}, Scope::Table)) Close(*open, tag);
    } else if (OneOf(name, kBlockEndTags)) {
      if (const auto open = InScope({name}, Scope::Default)) Close(*open, tag);
    } else {
      for (std::size_t i = stack_.size(); i-- > 0;) {
        if (Name(i) == name) {
          Close(i, tag);
          break;
        }
        if (OneOf(Name(i), kSpecial)) break;
      }
    }
  }

  // "</form>" ends the open form even when elements opened in it stay open; only paragraphs and
  // list items in it end with it. A form the parser closed before (one written around table
  // rows) still ends at its end tag in the source.
  void EndForm(const Tag& tag) {
    const int form = form_;
    form_ = -1;
    if (form < 0) return;
    if (std::find(stack_.begin(), stack_.end(), form) != stack_.end()) {
      if (!InScope({"form"}, Scope::Default)) return;
      while (stack_.back() != form && OneOf(Name(stack_.size() - 1), {"dd", "dt", "li", "option", "optgroup", "p"}))
        PopTo(stack_.size() - 1, tag.begin);
      stack_.erase(std::find(stack_.begin(), stack_.end(), form));
    }
    PageElement& element = elements_[form];
    element.contentEnd = tag.begin;
    element.end = tag.end;
    element.endTagWritten = true;
  }

  void CloseParagraph(std::size_t at) {
    if (const auto p = InScope({"p"}, Scope::Button)) PopTo(*p, at);
  }

  std::optional<std::size_t> InScope(Names names, Scope scope) const {
    for (std::size_t i = stack_.size(); i-- > 0;) {
      if (OneOf(Name(i), names)) return i;
      if (Bounds(Name(i), scope)) return std::nullopt;
    }
    return std::nullopt;
  }

  std::optional<std::size_t> Find(std::string_view name) const {
    for (std::size_t i = stack_.size(); i-- > 0;)
      if (Name(i) == name) return i;
    return std::nullopt;
  }

  bool Exists(std::string_view name) const {
    return std::any_of(elements_.begin(), elements_.end(), [&](const PageElement& e) { return e.name == name; });
  }

  const std::string& Name(std::size_t stackIndex) const { return elements_[stack_[stackIndex]].name; }

  int Record(const std::string& name, std::size_t begin, std::size_t tagEnd, std::size_t contentEnd, std::size_t end) {
    PageElement element;
    element.name = name;
    element.begin = begin;
    element.tagEnd = tagEnd;
    element.contentEnd = contentEnd;
    element.end = end;
    element.parent = stack_.empty() ? -1 : stack_.back();
    element.ordinal = counts_[name]++;
    elements_.push_back(std::move(element));
    return int(elements_.size() - 1);
  }

  int Open(const std::string& name, std::size_t begin, std::size_t tagEnd) {
    const int index = Record(name, begin, tagEnd, page_.size(), page_.size());
    stack_.push_back(index);
    return index;
  }

  // Ends the open elements from the top of the stack down to `stackIndex`, their end tags omitted.
  void PopTo(std::size_t stackIndex, std::size_t at) {
    while (stack_.size() > stackIndex) {
      PageElement& element = elements_[stack_.back()];
      element.contentEnd = element.end = at;
      stack_.pop_back();
    }
  }

  void Close(std::size_t stackIndex, const Tag& endTag) {
    PopTo(stackIndex + 1, endTag.begin);
    PageElement& element = elements_[stack_[stackIndex]];
    element.contentEnd = endTag.begin;
    element.end = endTag.end;
    element.endTagWritten = true;
    stack_.pop_back();
  }

  std::string_view page_;
  bool oldLayout_;
  std::vector<PageElement> elements_;
  std::vector<int> stack_;
  std::unordered_map<std::string, int> counts_;
  std::size_t stop_ = npos;  // where a script or the like that does not end starts
  int form_ = -1;            // the form being filled, until its end tag
  int body_ = -1;
};

}  // namespace

std::vector<PageElement> ScanElements(std::string_view page) { return Builder(page).Build(); }

bool IsBlockName(std::string_view name) {
  return IsHeading(name) ||
         OneOf(name,
               {"address", "article", "aside",  "blockquote", "body",  "caption",  "center",     "dd",      "details",
                "dialog",  "dir",     "div",    "dl",         "dt",    "fieldset", "figcaption", "figure",  "footer",
                "form",    "header",  "hgroup", "hr",         "html",  "li",       "listing",    "main",    "menu",
                "nav",     "ol",      "p",      "plaintext",  "pre",   "search",   "section",    "summary", "table",
                "tbody",   "td",      "tfoot",  "th",         "thead", "tr",       "ul",         "xmp"});
}

bool ShowsNothing(std::string_view text) {
  for (std::size_t at = 0;;) {
    at = FirstShown(text, at, text.size());
    if (at == npos) return true;
    const auto tag = NextTag(text, at);
    if (!tag || tag->begin != at) return false;
    const auto [name, endTag] = NameOf(tag->text);
    if (endTag || (name != "script" && name != "style")) return false;
    const std::size_t close = FindTag(text, "</" + name, tag->end);
    if (close == npos) return true;
    at = TagEnd(text, close);
    if (at == npos) return true;
  }
}

}  // namespace vendix::html
