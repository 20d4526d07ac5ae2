#pragma once
// Stepping through UTF-8 one character at a time, as every layer that cuts or checks text needs it.
#include <cstddef>
#include <string_view>

namespace vendix {

/// The length of the well-formed UTF-8 sequence starting at `at` (no overlongs, surrogates or
/// values past U+10FFFF), or 0. With none, `*prefix` is how many bytes from `at` could still have
/// begun one (at least 1): the bytes that a single U+FFFD replaces.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at, std::size_t* prefix = nullptr);

/// `at` backed up to the start of the character it falls in (over continuation bytes).
std::size_t Utf8CharacterStart(std::string_view text, std::size_t at);

}  // namespace vendix
