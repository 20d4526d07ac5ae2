/*
 * Scans a page's text once, ASCII case-insensitively, for script and noscript tags, javascript:
 * addresses and on<letters>= attributes. A match anywhere counts, even inside text or comments.
 */
#include "preview/page_scripts.h"

#include <algorithm>
#include <array>

namespace vendix::preview {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsLetter(char c) { return Lower(c) >= 'a' && Lower(c) <= 'z'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool StartsAt(std::string_view text, std::size_t at, std::string_view lowerWord) {
  if (text.size() - at < lowerWord.size()) return false;
  return std::equal(lowerWord.begin(), lowerWord.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char w, char c) { return w == Lower(c); });
}

// `on` at `at` starts an attribute name on<letters> followed by "=" (blanks allowed).
bool HandlerAt(std::string_view text, std::size_t at) {
  // The name must follow a blank, a quote or a slash: in "canon=" the "on" follows 'n' and is no
  // handler.
  if (at == 0 || !(IsBlank(text[at - 1]) || text[at - 1] == '"' || text[at - 1] == '\'' || text[at - 1] == '/'))
    return false;
  std::size_t i = at + 2;
  const std::size_t letters = i;
  while (i < text.size() && IsLetter(text[i])) ++i;
  // A bare "on=" fails here, while "onload =" passes once the blanks before '=' are skipped.
  if (i == letters) return false;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i < text.size() && text[i] == '=';
}

}  // namespace

bool MayRunScripts(std::string_view page) {
  constexpr std::array<std::string_view, 3> kWords = {"<script", "<noscript", "javascript:"};
  for (std::size_t at = 0; at < page.size(); ++at) {
    const char c = Lower(page[at]);
    // Only '<' and 'j' can begin one of kWords, so other characters skip those three comparisons.
    if (c == '<' || c == 'j') {
      for (const std::string_view word : kWords)
        if (StartsAt(page, at, word)) return true;
    } else if (c == 'o' && StartsAt(page, at, "on") && HandlerAt(page, at)) {
      return true;
    }
  }
  return false;
}

}  // namespace vendix::preview
