/*
 * Implements the product checks and the money warnings. CheckProduct tests one item's amounts and
 * quantity, its option count and, through CheckOption, each option's name, type and values;
 * CheckValueList reads the list types entry by entry. CheckMoney separately flags amounts that
 * read oddly as money, using OddMoney and OddWriting. CheckOption's problems carry product 0 until
 * CheckProduct fills in the number; the list variants number products from 1 and keep each
 * product's problems together.
 */
#include "product_checks.h"

#include "ascii_text.h"
#include "field_rules.h"
#include "option_value.h"

#include <algorithm>
#include <iterator>

namespace vendix {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

constexpr std::string_view kForbidden = " may not hold colons, semi-colons, commas or two blanks in a row";

// Keeps a locale-written negative with no digit above 0, such as "-0,0", from being called below
// zero.
bool HasDigitAbove0(std::string_view text) { return text.find_first_of("123456789") != npos; }

// How an amount is written, whatever its sign means; "" when it is written plainly.
std::string OddWriting(std::string_view amount) {
  const std::string_view t = TrimBlanks(amount);
  if (t.find_first_of("eE") != npos) return "is written with an exponent";
  const std::size_t point = t.find('.');
  // With a comma too, the point groups thousands, which the plain-writing check names.
  if (point == npos || t.find(',') != npos) return {};
  const std::string_view fraction = t.substr(point + 1);
  const std::size_t decimals = std::min(fraction.find_first_not_of("0123456789"), fraction.size());
  // e.g. "1.005" has three decimals and gets this reason; "1.50" and "2" get none.
  if (decimals > 2) return "has more than two decimals, which the money format and the cart may round differently";
  return {};
}

std::string AndThen(std::string first, const std::string& second) {
  if (first.empty()) return second;
  // Joins two reasons with "and" and drops an empty one: ("is below zero", "") gives the first
  // alone.
  return second.empty() ? first : first + " and " + second;
}

}  // namespace

std::string FormatProblem(const ProductProblem& problem) {
  std::string text = "product " + std::to_string(problem.product) + ": ";
  if (problem.option != 0) text += "option " + std::to_string(problem.option) + ": ";
  return text + problem.message;
}

std::optional<std::string> CheckOptionName(std::string_view name) {
  if (IsValidOptionName(name)) return std::nullopt;
  return "the name " + Quoted(name) + std::string(kForbidden);
}

std::vector<std::string> CheckValueList(std::string_view valueList) {
  std::vector<std::string> problems;
  std::vector<std::string_view> labels;
  // The labels are views into valueList, valid for the whole call. One more than the count of ";"
  // covers every entry.
  labels.reserve(static_cast<std::size_t>(std::count(valueList.begin(), valueList.end(), ';')) + 1);
  for (std::string_view entry : Pieces(valueList, ';')) {
    // Empty entries, as in "Red;;Blue" or after a trailing ";", raise no problem.
    if (entry.empty()) continue;
    const std::string_view label = EntryLabel(entry);
    // Made only for a problem: lists are checked for every product of a large session.
    auto value = [label] { return "value " + Quoted(label) + ": "; };
    if (!IsValidValueLabel(label)) problems.push_back(value() + "labels" + std::string(kForbidden));
    bool twice = false;
    // The repeat is recorded too, so a label listed three times gives two problems.
    for (std::string_view seen : labels) twice = twice || IEquals(seen, label);
    if (twice) problems.push_back("the value " + Quoted(label) + " is listed twice");
    labels.push_back(label);
    if (label.size() == entry.size()) continue;
    // Pieces start after the first colon, so "Red:" gives one empty piece, which is reported as no
    // modifier. Price and weight pieces are recognised by prefix only; their amounts are not read
    // here.
    for (std::string_view piece : Pieces(entry.substr(label.size() + 1), ',')) {
      if (IStartsWith(piece, "par")) {
        const auto eq = piece.find('=');
        // The part number is the text after the piece's first "=". Any colon in it must come after
        // the colon that ended the label.
        const std::string_view partNo = eq == npos ? std::string_view{} : piece.substr(eq + 1);
        if (partNo.find(':') != npos) problems.push_back(value() + "a part number may not hold a colon");
      } else if (!IStartsWith(piece, "pri") && !IStartsWith(piece, "wei")) {
        problems.push_back(value() + Quoted(piece) + " is not a partno=, price= or weight= modifier");
      }
    }
  }
  return problems;
}

std::vector<ProductProblem> CheckOption(const OptionList& options, std::size_t index) {
  std::vector<ProductProblem> problems;
  // at() throws std::out_of_range for an index past the list.
  const OptionTypeClass& option = options.at(index);
  auto add = [&](const char* field, std::string message) {
    problems.push_back({0, index + 1, field, std::move(message)});
  };
  if (auto message = CheckOptionName(option.OptionName)) add("name", std::move(*message));
  if (!option.OptionName.empty()) {
    // Only earlier options are compared, ignoring case, and empty names never are. The later of
    // two options gets the problem, which names the first earlier one.
    for (std::size_t j = 0; j < index; ++j) {
      if (IEquals(options[j].OptionName, option.OptionName)) {
        add("name", "the name " + Quoted(option.OptionName) + " is used by option " + std::to_string(j + 1));
        break;
      }
    }
  }
  if (option.OptionName.empty() || option.OptionType.empty()) return problems;  // the generators skip it
  const auto kind = KindOfType(option.OptionType);
  if (!kind) {
    add("type", "unknown type " + Quoted(option.OptionType) +
                    " (Drop Down List, Radio Buttons, Check Box, Text Box, Multi-line Text Box or Hidden)");
  } else if (*kind == OptionKind::DropDown || *kind == OptionKind::Radio || *kind == OptionKind::CheckBox) {
    for (std::string& message : CheckValueList(option.OptionValue)) add("value", std::move(message));
  } else if (*kind == OptionKind::MultiLine) {
    // The sizes stand unquoted in the textarea tag: anything but two whole numbers changes the tag
    // or is replaced by the default size.
    const std::string_view value = option.OptionValue;
    const auto semi = value.find(';');
    // An empty value passes. Otherwise both sides of the first ";" must pass IsWholeNumber, so
    // "40" with no ";" fails.
    if (!value.empty() &&
        (semi == npos || !IsWholeNumber(value.substr(0, semi)) || !IsWholeNumber(value.substr(semi + 1))))
      add("value", "the box size " + Quoted(option.OptionValue) + " must be COLUMNS;ROWS in whole numbers");
  } else if (*kind == OptionKind::Hidden) {
    // The whole text is the field's value at the cart.
    if (option.OptionValue.find_first_of(";:") != npos)
      add("value", "the hidden value " + Quoted(option.OptionValue) + " must be one value without price, part number or weight");
  }
  return problems;
}

std::vector<ProductProblem> CheckProduct(const ItemClass& item, std::size_t product, const NumberTest& numbers) {
  std::vector<ProductProblem> problems;
  auto add = [&](const char* field, std::string message) {
    problems.push_back({product, 0, field, std::move(message)});
  };
  const std::pair<const char*, const std::string*> numeric[] = {
      {"price", &item.Price}, {"weight", &item.Weight}, {"shipping", &item.Shipping}};
  for (const auto& [key, value] : numeric) {
    if (!PassesCheckNumeric(*value, numbers)) add(key, Quoted(key) + " must be a number, not " + Quoted(*value));
  }
  // An empty quantity is not checked here; the pre-flight check reports it as empty.
  if (!item.Qty.empty()) {
    if (auto message = CheckQuantity(item.Qty, numbers)) add("qty", "\"qty\" " + Quoted(item.Qty) + ": " + *message);
  }
  const OptionList& options = item.options();
  // Too many options is reported once, and every option is still checked below.
  if (options.size() > kMaxOptions) {
    add("options", "Vendix Only Supports 20 Options per Item (" + std::to_string(options.size()) + " given)");
  }
  for (std::size_t i = 0; i < options.size(); ++i) {
    for (ProductProblem& problem : CheckOption(options, i)) {
      problem.product = product;
      problems.push_back(std::move(problem));
    }
  }
  return problems;
}

std::vector<ProductProblem> CheckProducts(const ItemList& items, const NumberTest& numbers) {
  std::vector<ProductProblem> problems;
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::vector<ProductProblem> found = CheckProduct(*items[i], i + 1, numbers);
    // Each product's problems stay in one block, with products in list order.
    problems.insert(problems.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
  return problems;
}

std::optional<std::string> OddMoney(std::string_view amount) {
  const std::string_view t = TrimBlanks(amount);
  const auto value = PlainNumber(t);
  // A locale's own writing ("-3,5") is below zero by its sign.
  const bool negative = value ? *value < 0 : !t.empty() && t.front() == '-' && HasDigitAbove0(t);
  std::string reason = AndThen(negative ? "is below zero" : "", OddWriting(t));
  if (reason.empty()) return std::nullopt;
  return reason;
}

std::vector<ProductProblem> CheckMoney(const ItemClass& item, std::size_t product, const NumberTest& numbers) {
  std::vector<ProductProblem> warnings;
  // Only price and shipping are checked here, not weight.
  const std::pair<const char*, const std::string*> amounts[] = {{"price", &item.Price}, {"shipping", &item.Shipping}};
  for (const auto& [key, value] : amounts) {
    if (value->empty() || !numbers.IsNumeric(*value)) continue;  // the product checks name it
    if (auto reason = OddMoney(*value)) warnings.push_back({product, 0, key, Quoted(key) + " " + Quoted(*value) + " " + *reason});
  }
  // A change is added to the product's price; one below zero already has its warning.
  const auto base = PlainNumber(item.Price);
  // A negative or unreadable price, e.g. "-1" or "abc", turns off the below-zero test for option
  // prices.
  const bool baseAtOrAbove0 = base && *base >= 0;
  const OptionList& options = item.options();
  for (std::size_t i = 0; i < options.size(); ++i) {
    const OptionTypeClass& option = options[i];
    const auto kind = KindOfType(option.OptionType);
    // Reads the same options whose values CheckOption passes to CheckValueList: named ones of the
    // three list types.
    if (option.OptionName.empty() || !kind ||
        (*kind != OptionKind::DropDown && *kind != OptionKind::Radio && *kind != OptionKind::CheckBox))
      continue;
    for (std::string_view entry : Pieces(option.OptionValue, ';')) {
      const std::string price = ParseModifiers(entry).price;
      const auto amount = ParseAmount(price);
      // An entry with no price piece, or one that is not a plain number, is skipped.
      if (!amount) continue;
      // Only a signed change is tested. With price "5", "Small:price=-7" gives 5 - 7 = -2 and a
      // warning; an unsigned "price=3" replaces the price and is left alone.
      const bool belowZero = amount->change && baseAtOrAbove0 && amount->AppliedTo(*base) < 0;
      const std::string reason = AndThen(belowZero ? "takes the price below zero" : "", OddWriting(price));
      if (!reason.empty())
        warnings.push_back({product, i + 1, "value", "value " + Quoted(EntryLabel(entry)) + ": price " + Quoted(price) + " " + reason});
    }
  }
  return warnings;
}

std::vector<ProductProblem> CheckMoney(const ItemList& items, const NumberTest& numbers) {
  std::vector<ProductProblem> warnings;
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::vector<ProductProblem> found = CheckMoney(*items[i], i + 1, numbers);
    warnings.insert(warnings.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
  return warnings;
}

}  // namespace vendix
