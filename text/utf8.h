#pragma once
// Stepping through UTF-8 one character at a time, as every layer that cuts or checks text needs it.
#include <cstddef>
#include <string_view>

namespace vendix {

/// The length of the well-formed UTF-8 sequence starting at `at` (no overlongs, surrogates or
/// values past U+10FFFF), or 0. With none, `*prefix` is how many bytes from `at` could still have
/// begun one (at least 1): the bytes that a single U+FFFD replaces.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at, std::size_t* prefix = nullptr);

/// How many UTF-16 units the UTF-8 text `utf8` decodes to.
std::size_t Utf16Length(std::string_view utf8);

/// True for a byte that continues a character rather than starting one.
inline bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace vendix
