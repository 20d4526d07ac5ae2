/*
 * Measures UTF-8 text. Utf8SequenceLength checks the one sequence starting at a byte, returning
 * its length or 0, and optionally how many of its leading bytes fit. Utf16Length counts the UTF-16
 * units a text takes.
 */
#include "text/utf8.h"

namespace vendix {

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at, std::size_t* prefix) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t valid = 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // Any other lead (C0, C1, F5..FF or a continuation byte) leaves length 0 with a prefix of 1.
  if (lead < 0x80) {
    length = 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // Narrowing the second byte rejects overlongs after E0 and F0, surrogates after ED, and values
    // past U+10FFFF after F4.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const bool fits = at + i < text.size() && (i == 1 ? byte(at + i) >= low && byte(at + i) <= high
                                                      : byte(at + i) >= 0x80 && byte(at + i) <= 0xBF);
    if (!fits) {
      length = 0;
      break;
    }
    valid = i + 1;
  }
  // Example: "E2 82 x" returns 0 with prefix 2, as the second byte fits and 'x' does not.
  if (prefix) *prefix = valid;
  return length;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (!IsUtf8Continuation(c)) ++units;  // every character starts once
    // A four-byte lead adds the second unit of a surrogate pair.
    if (byte >= 0xF0) ++units;            // outside the Basic Plane: a surrogate pair
  }
  return units;
}

}  // namespace vendix
