#pragma once
// Line differences in the unified format that `diff -u` writes and `patch` reads.
#include <cstddef>
#include <string>
#include <string_view>

namespace vendix {

/// The unified diff turning `before` into `after`, headed "--- beforeName" and "+++ afterName",
/// with `context` lines around each change; empty when the texts are equal. Lines keep their own
/// ends (CR LF stays CR LF); a last line without one is marked as `diff` marks it.
std::string UnifiedDiff(std::string_view before, std::string_view after, std::string_view beforeName,
                        std::string_view afterName, std::size_t context = 3);

}  // namespace vendix
