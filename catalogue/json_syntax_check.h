#pragma once
// Where a JSON text a parser refused first goes wrong, in the words a user can act on.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vendix::catalogue {

struct JsonSyntaxCheck {
  /// The first fault in reading order: "parse error at line L, column C: REASON" (L and C from
  /// 1, C in bytes, at the offending byte or just past the end), or "number overflow parsing
  /// 'N'"; empty when the text is valid JSON.
  std::string fault;
  /// Integers outside the 64-bit range (offset, length): valid JSON, yet not every parser reads them.
  std::vector<std::pair<std::size_t, std::size_t>> wideIntegers;
};

/// Checks `text` (a UTF-8 byte order mark at the start is skipped) against the JSON grammar,
/// strings as well-formed UTF-8 included. Slow-ish: for reporting, once a parser has refused.
JsonSyntaxCheck CheckJsonSyntax(std::string_view text);

}  // namespace vendix::catalogue
