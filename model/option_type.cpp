/*
 * Maps between an OptionKind, its type name (matched ignoring case) and a one-letter code. The
 * kind's numeric value indexes both kOptionTypeNames and kCodes, so the entries of both must be in
 * the enum's order.
 */
#include "option_type.h"

#include "ascii_text.h"

namespace vendix {

std::optional<OptionKind> KindOfType(std::string_view typeName) {
  for (std::size_t i = 0; i < kOptionTypeNames.size(); ++i)
    if (IEquals(typeName, kOptionTypeNames[i])) return static_cast<OptionKind>(i);
  return std::nullopt;
}

std::string_view TypeName(OptionKind kind) { return kOptionTypeNames[static_cast<std::size_t>(kind)]; }

namespace {
constexpr char kCodes[] = {'d', 'r', 'c', 't', 'm', 'h'};
}  // namespace

char TypeCode(OptionKind kind) { return kCodes[static_cast<std::size_t>(kind)]; }

std::optional<OptionKind> KindOfCode(char code) {
  for (std::size_t i = 0; i < std::size(kCodes); ++i)
    if (kCodes[i] == code) return static_cast<OptionKind>(i);
  // A code that matches no entry gives nullopt rather than a kind.
  return std::nullopt;
}

// The first name matching in any case wins, so a duplicate test built on this refuses "size" when
// "Size" exists.
std::optional<std::size_t> FindOption(const OptionList& options, std::string_view name) {
  for (std::size_t i = 0; i < options.size(); ++i)
    if (IEquals(options[i].OptionName, name)) return i;
  return std::nullopt;
}

}  // namespace vendix
