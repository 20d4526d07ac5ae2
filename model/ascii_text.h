#pragma once
// Case-insensitive text helpers that fold ASCII letters only: an upper-cased copy keeps every
// position of the original and no byte outside A-Z / a-z is ever touched.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vendix {

inline constexpr std::size_t npos = std::string_view::npos;

constexpr char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string AsciiUpperCopy(std::string_view text);
bool IEquals(std::string_view a, std::string_view b);
bool IStartsWith(std::string_view text, std::string_view prefix);
/// First occurrence of `needle` at or after `from`, ignoring ASCII case; npos when absent.
std::size_t IFind(std::string_view text, std::string_view needle, std::size_t from = 0);
bool IContains(std::string_view text, std::string_view needle);
/// Last occurrence of `needle` that lies wholly within text[0, end), ignoring ASCII case; npos when absent.
std::size_t IRFind(std::string_view text, std::string_view needle, std::size_t end = npos);

/// Leading and trailing blanks (spaces only, as the wizard's trim does) removed.
std::string_view TrimBlanks(std::string_view text);

/// Splits at every `sep`; empty pieces are kept, an empty text gives one empty piece.
std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char sep);

}  // namespace vendix
