#include "publish/site_references.h"

#include <cstring>
#include <functional>
#include <unordered_set>

#include "model/ascii_text.h"

namespace vendix::publish {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string DecodeAmpersands(std::string_view value) {
  std::string text;
  text.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '&' && IStartsWith(value.substr(i), "&amp;")) {
      text += '&';
      i += 4;
    } else {
      text += value[i];
    }
  }
  return text;
}

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Each address once: a page links to the same few files hundreds of times.
class Addresses {
 public:
  void Add(std::string_view address) {
    address = Trim(address);
    if (address.empty() || seen_.find(address) != seen_.end()) return;
    seen_.emplace(address);
    list.emplace_back(address);
  }
  std::vector<std::string> list;

 private:
  std::unordered_set<std::string, TextHash, std::equal_to<>> seen_;
};

// "a.jpg 1x, b.jpg 2x": the address of each candidate.
void AddSrcset(Addresses& out, std::string_view value) {
  for (std::string_view candidate : Pieces(value, ',')) {
    candidate = Trim(candidate);
    std::size_t end = 0;
    while (end < candidate.size() && !IsBlank(candidate[end])) ++end;
    out.Add(candidate.substr(0, end));
  }
}

// The text inside the parentheses of each url(...) and after each @import.
void AddStyle(Addresses& out, std::string_view css) {
  for (std::size_t at = IFind(css, "url("); at != npos; at = IFind(css, "url(", at + 4)) {
    const std::size_t close = css.find(')', at + 4);
    if (close == npos) break;
    std::string_view inside = Trim(css.substr(at + 4, close - at - 4));
    if (inside.size() >= 2 && (inside.front() == '"' || inside.front() == '\'') && inside.back() == inside.front())
      inside = inside.substr(1, inside.size() - 2);
    out.Add(inside);
  }
  for (std::size_t at = IFind(css, "@import"); at != npos; at = IFind(css, "@import", at + 7)) {
    std::size_t i = at + 7;
    while (i < css.size() && IsBlank(css[i])) ++i;
    if (i >= css.size() || (css[i] != '"' && css[i] != '\'')) continue;  // url() was taken above
    const std::size_t close = css.find(css[i], i + 1);
    if (close == npos) break;
    out.Add(css.substr(i + 1, close - i - 1));
  }
}

// The end of a tag starting at `lt`, quoted values (either quote) may hold ">"; npos if none.
std::size_t TagEnd(std::string_view html, std::size_t lt) {
  char quote = 0;
  for (std::size_t i = lt + 1; i < html.size(); ++i) {
    const char c = html[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      if (IsBlank(html[i - 1]) || html[i - 1] == '=') quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return npos;
}

// Calls take(name, value) for every attribute of the tag with a value.
template <typename Take>
void EachAttribute(std::string_view tag, Take take) {
  std::size_t i = 1;
  while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '>' && tag[i] != '/') ++i;
  while (i < tag.size()) {
    while (i < tag.size() && (IsBlank(tag[i]) || tag[i] == '/')) ++i;
    if (i >= tag.size() || tag[i] == '>') return;
    const std::size_t nameBegin = i;
    while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '=' && tag[i] != '>') ++i;
    const std::string_view name = tag.substr(nameBegin, i - nameBegin);
    while (i < tag.size() && IsBlank(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && IsBlank(tag[i])) ++i;
    std::string_view value;
    if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
      const std::size_t close = tag.find(tag[i], i + 1);
      if (close == npos) return;
      value = tag.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      const std::size_t valueBegin = i;
      while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '>') ++i;
      value = tag.substr(valueBegin, i - valueBegin);
    }
    take(name, value);
  }
}

std::string_view TagName(std::string_view tag) {
  std::size_t end = 1;
  while (end < tag.size() && !IsBlank(tag[end]) && tag[end] != '>' && tag[end] != '/') ++end;
  return tag.substr(1, end - 1);
}

}  // namespace

std::vector<std::string> PageReferences(std::string_view html) {
  Addresses out;
  std::size_t at = 0;
  while ((at = html.find('<', at)) != npos) {
    if (at + 3 < html.size() && html[at + 1] == '!' && html[at + 2] == '-' && html[at + 3] == '-') {
      const std::size_t close = html.find("-->", at + 4);
      if (close == npos) break;
      at = close + 3;
      continue;
    }
    if (at + 1 >= html.size() || !IsLetter(html[at + 1])) {
      ++at;
      continue;
    }
    const std::size_t end = TagEnd(html, at);
    if (end == npos) break;
    const std::string_view tag = html.substr(at, end - at);
    EachAttribute(tag, [&](std::string_view name, std::string_view value) {
      if (name.size() < 3 || name.size() > 10) return;
      std::string decoded;
      if (value.find('&') != npos) value = decoded = DecodeAmpersands(value);
      if (IEquals(name, "src") || IEquals(name, "href") || IEquals(name, "background"))
        out.Add(value);
      else if (IEquals(name, "srcset"))
        AddSrcset(out, value);
      else if (IEquals(name, "style"))
        AddStyle(out, value);
    });
    at = end;
    // The text of a script or style element is not markup: a "<" there starts no tag.
    const std::string_view name = TagName(tag);
    const bool style = IEquals(name, "style");
    if (style || IEquals(name, "script")) {
      std::size_t close = IFind(html, style ? "</style" : "</script", at);
      if (close == npos) close = html.size();
      if (style) AddStyle(out, html.substr(at, close - at));
      at = close;
    }
  }
  return std::move(out.list);
}

std::vector<std::string> StyleReferences(std::string_view css) {
  Addresses out;
  AddStyle(out, css);
  return std::move(out.list);
}

std::optional<std::string> ResolveReference(std::string_view from, std::string_view address) {
  address = address.substr(0, address.find_first_of("?#"));
  if (address.empty() || address.starts_with("//")) return std::nullopt;
  const std::size_t colon = address.find(':');
  if (colon != npos && address.find('/') > colon) return std::nullopt;  // a scheme
  std::string decoded;
  for (std::size_t i = 0; i < address.size(); ++i) {
    if (address[i] == '%' && i + 2 < address.size() && HexDigit(address[i + 1]) >= 0 && HexDigit(address[i + 2]) >= 0) {
      decoded += static_cast<char>(HexDigit(address[i + 1]) * 16 + HexDigit(address[i + 2]));
      i += 2;
    } else {
      decoded += address[i];
    }
  }
  std::vector<std::string> parts;
  if (decoded.front() != '/') {
    const std::size_t slash = from.rfind('/');
    if (slash != npos)
      for (std::string_view part : Pieces(from.substr(0, slash), '/')) parts.emplace_back(part);
  }
  for (std::string_view part : Pieces(decoded, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else {
      parts.emplace_back(part);
    }
  }
  if (parts.empty() || decoded.back() == '/') return std::nullopt;  // a folder, not a file
  std::string path;
  for (const std::string& part : parts) path += (path.empty() ? "" : "/") + part;
  return path;
}

}  // namespace vendix::publish
