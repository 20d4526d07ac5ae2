#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendix {

/// One product option as the shop owner typed it.
struct OptionTypeClass {
  std::string OptionName;
  std::string OptionValue;
  std::string OptionType;

  bool operator==(const OptionTypeClass&) const = default;
};

/// A product's options in the order they were added; names are unique ignoring ASCII case.
using OptionList = std::vector<OptionTypeClass>;

/// The six option types, in the order the wizard lists them.
enum class OptionKind { DropDown, Radio, CheckBox, TextBox, MultiLine, Hidden };

inline constexpr std::array<std::string_view, 6> kOptionTypeNames = {
    "Drop Down List", "Radio Buttons", "Check Box", "Text Box", "Multi-line Text Box", "Hidden"};

inline constexpr std::size_t kMaxOptions = 20;

/// The kind for a type name compared ignoring case; nullopt for any other text.
std::optional<OptionKind> KindOfType(std::string_view typeName);
std::string_view TypeName(OptionKind kind);
/// The one-letter code the cart reads in a type field (d, r, c, t, m, h).
char TypeCode(OptionKind kind);
/// The kind a type code stands for; nullopt for any other character.
std::optional<OptionKind> KindOfCode(char code);

/// Position (0-based) of the option whose name equals `name` ignoring case, or nullopt.
std::optional<std::size_t> FindOption(const OptionList& options, std::string_view name);

}  // namespace vendix
