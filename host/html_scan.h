#pragma once
// Plain-text HTML scanning for the page engine: finding tags by name and reading their
// attributes, ignoring ASCII case, with no tree and no re-encoding.
#include <cstddef>
#include <optional>
#include <string_view>

#include "model/ascii_text.h"

namespace vendix::html {

/// First `<name` tag (e.g. "<form") starting in [from, end): the name must be followed by a
/// blank, ">" or "/" so that "<formx" does not count. npos when absent.
std::size_t FindTag(std::string_view text, std::string_view open, std::size_t from = 0, std::size_t end = npos);
/// Last `<name` tag lying wholly before `end`, followed as above (`open` starts with "<"). npos
/// when absent.
std::size_t RFindTag(std::string_view text, std::string_view open, std::size_t end = npos);

/// Position just after the ">" that closes the tag starting at `lt`; a quoted attribute value
/// (`="..."`) may hold ">". npos when the tag does not end.
std::size_t TagEnd(std::string_view text, std::size_t lt);

/// One tag of a text: `<name attributes>`; comments are not tags.
struct Tag {
  std::size_t begin = 0;  // the "<"
  std::size_t end = 0;    // just after the ">"
  std::string_view text;  // from "<" to ">" inclusive
};

/// The next tag starting at or after `from` ("<" followed by a letter, "/" or "!"); comments
/// `<!-- ... -->` are skipped. nullopt when there is none or the tag does not end.
std::optional<Tag> NextTag(std::string_view text, std::size_t from);

/// The raw value of attribute `name` of a tag, written `name=value` or `name="value"` (no blanks
/// around "="). A quoted value without its closing quote is empty. nullopt when the tag has no
/// such attribute with a value.
std::optional<std::string_view> AttributeValue(std::string_view tag, std::string_view name);

}  // namespace vendix::html
