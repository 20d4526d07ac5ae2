#pragma once
// The checks a product must pass before its form is generated: the wizard's field checks and
// the option editor's rules, reporting every problem rather than the first. The command line,
// the option editor and the window's pre-flight check all use these.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "item.h"
#include "option_type.h"
#include "platform.h"

namespace vendix {

/// One thing wrong with a product.
struct ProductProblem {
  std::size_t product = 0;  ///< 1-based position in the product list
  std::size_t option = 0;   ///< 1-based option number, 0 for the product's own fields
  std::string field;        ///< "price", "weight", "shipping", "qty", "options"; for options "name", "type", "value"
  std::string message;      ///< readable on its own, e.g. in the option editor
};

/// "product 2: option 1: MESSAGE" (no option part for the product's own fields).
std::string FormatProblem(const ProductProblem& problem);

/// A problem of an option name on its own (forbidden characters), or nullopt.
std::optional<std::string> CheckOptionName(std::string_view name);

/// Every problem of one value list ("Red:price=+2;Blue"): bad labels, a label listed twice,
/// pieces that are no partno=, price= or weight= modifier, part numbers with a colon.
std::vector<std::string> CheckValueList(std::string_view valueList);

/// Every problem of option `index` of `options`: its name, a name an earlier option uses, its
/// type and, for the list types, its values. An option without name or type is skipped by the
/// generators and passes once its name is valid.
std::vector<ProductProblem> CheckOption(const OptionList& options, std::size_t index);

/// Every problem of one product's numbers, quantity and options, numbered `product`.
std::vector<ProductProblem> CheckProduct(const ItemClass& item, std::size_t product, const NumberTest& numbers);

/// Every problem of every product, numbered from 1.
std::vector<ProductProblem> CheckProducts(const ItemList& items, const NumberTest& numbers);

/// Why an amount reads oddly as money although the number test takes it ("is below zero",
/// "is written with an exponent", "has more than two decimals, ..."), or nullopt.
std::optional<std::string> OddMoney(std::string_view amount);

/// Every odd amount of one product, numbered `product`: its price and shipping as OddMoney names
/// them, each option value's price piece written so, and a price change that takes the price below
/// zero. Warnings, not problems: the forms are generated as typed.
std::vector<ProductProblem> CheckMoney(const ItemClass& item, std::size_t product, const NumberTest& numbers);

/// CheckMoney over every product, numbered from 1.
std::vector<ProductProblem> CheckMoney(const ItemList& items, const NumberTest& numbers);

}  // namespace vendix
