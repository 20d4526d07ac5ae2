/*
 * Tests CheckProducts and its parts. Each ProductProblem carries a product number, an option
 * number and a field name, and FormatProblem renders it as one line. CheckProduct checks one
 * product's numbers and options. CheckOption checks one option against its type's value rules.
 * CheckMoney returns warnings about odd money, and CheckProducts does not count them as problems.
 */
#include "model/product_checks.h"

#include <gtest/gtest.h>

namespace vendix {
namespace {

const PlainNumberTest kNumbers;

// Turns problems into text so that a whole expected list can be compared in one check.
std::vector<std::string> Formatted(const std::vector<ProductProblem>& problems) {
  std::vector<std::string> lines;
  for (const ProductProblem& problem : problems) lines.push_back(FormatProblem(problem));
  return lines;
}

// Sets only price, quantity and options; the empty name of product 1 gives no problem.
ItemPtr Product(std::string price, std::string qty, OptionList options = {}) {
  auto item = std::make_shared<ItemClass>();
  item->Price = std::move(price);
  item->Qty = std::move(qty);
  item->mcolOptions = std::make_shared<OptionList>(std::move(options));
  return item;
}

// Problems come in a fixed order: price, weight and qty first, then each option by its 1-based
// number. Within an option come a bad name, a name clash with an earlier option found without
// regard to case, the value problems, and an unknown type. In Colour, "Red,Dark" is a bad label
// and "red" repeats "Red". That same entry also has an unknown modifier and a colon in its part
// number.
TEST(ProductChecks, ReportsEveryProblemOfEveryProduct) {
  ItemList items = {
      Product("1", "1"),
      Product("12 lbs", "a",
              {{"Size:", "", "Text Box"},
               {"size:", "", "Hidden"},
               {"Colour", "Red,Dark;Red;red:color=x,partno=a:b", "Drop Down List"},
               {"Wrap", "", "Slider"},
               {"", "", "Slider"}}),  // no name: the generators skip it
  };
  items[1]->Weight = "2 kg";
  const std::vector<ProductProblem> problems = CheckProducts(items, kNumbers);
  EXPECT_EQ(Formatted(problems),
            (std::vector<std::string>{
                R"(product 2: "price" must be a number, not "12 lbs")",
                R"(product 2: "weight" must be a number, not "2 kg")",
                R"(product 2: "qty" "a": Qty must be numeric.  Please re-enter)",
                R"(product 2: option 1: the name "Size:" may not hold colons, semi-colons, commas or two blanks in a row)",
                R"(product 2: option 2: the name "size:" may not hold colons, semi-colons, commas or two blanks in a row)",
                R"(product 2: option 2: the name "size:" is used by option 1)",
                R"(product 2: option 3: value "Red,Dark": labels may not hold colons, semi-colons, commas or two blanks in a row)",
                R"(product 2: option 3: the value "red" is listed twice)",
                R"(product 2: option 3: value "red": "color=x" is not a partno=, price= or weight= modifier)",
                R"(product 2: option 3: value "red": a part number may not hold a colon)",
                R"(product 2: option 4: unknown type "Slider" (Drop Down List, Radio Buttons, Check Box, Text Box, Multi-line Text Box or Hidden))",
            }));
  // Problem 3 is option 1's name, so option numbers are 1-based and the field names the cell at
  // fault.
  EXPECT_EQ(problems[0].field, "price");
  EXPECT_EQ(problems[3].option, 1u);
  EXPECT_EQ(problems[3].field, "name");
  EXPECT_EQ(problems[6].field, "value");
  EXPECT_EQ(problems[10].field, "type");
}

// A Multi-line Text Box holds either nothing or exactly two whole numbers. One number, three
// numbers, a trailing empty piece, or any other character fails.
TEST(ProductChecks, MultiLineBoxSizesAreWholeNumbers) {
  const struct {
    const char* value;
    bool ok;
  } cases[] = {{"", true},      {"40;5", true},  {"x", false},         {"40", false}, {"40;", false},
               {"4o;5", false}, {"2;7;9", false}, {"29;3target=\"", false}};
  for (const auto& c : cases) {
    const OptionList options = {{"Note", c.value, "Multi-line Text Box"}};
    EXPECT_EQ(CheckOption(options, 0).empty(), c.ok) << c.value;
  }
}

// A Hidden option holds nothing or one value, with no ";" and no modifiers.
TEST(ProductChecks, AHiddenOptionHoldsOneBareValue) {
  for (const auto& [value, ok] : {std::pair{"", true}, {"/shop.html", true}, {"\xE2\x82\xACuro:price=+1.50;x2", false},
                                  {"a;b", false}, {"a:price=1", false}}) {
    const OptionList options = {{"Ref", value, "Hidden"}};
    EXPECT_EQ(CheckOption(options, 0).empty(), ok) << value;
  }
}

// CheckValueList skips empty pieces, matches modifier keys in any case, and reports "A;B;a" once.
// Text Box values are free text. Type names are matched without regard to case, so "radio buttons"
// is checked as a list. CheckOption takes a 0-based index but reports a 1-based option number.
TEST(ProductChecks, PiecesForTheOptionEditor) {
  EXPECT_EQ(CheckOptionName("Gift Wrap"), std::nullopt);
  EXPECT_TRUE(CheckOptionName("Gift  Wrap").has_value());
  EXPECT_TRUE(CheckValueList("Red:PRICE=+2,Partno=R1;;Blue;").empty());
  EXPECT_EQ(CheckValueList("A;B;a").size(), 1u);
  // Free-text types keep any value; a list type checks its values.
  const OptionList options = {{"Note", "a,b;;c:d", "Text Box"}, {"Pick", "a:d", "radio buttons"}};
  EXPECT_TRUE(CheckOption(options, 0).empty());
  ASSERT_EQ(CheckOption(options, 1).size(), 1u);
  EXPECT_EQ(CheckOption(options, 1)[0].option, 2u);
}

// OddMoney returns the reason text or nothing, and joins two reasons with "and". Blanks, "-0.00"
// and the grouped "1.234,50" get no reason here. "-3,5" is below zero.
TEST(ProductChecks, OddMoneyIsNamed) {
  const struct {
    const char* amount;
    const char* reason;  // nullptr: plain money
  } cases[] = {
      {"12.50", nullptr},
      {" 12.5 ", nullptr},
      {"-0.00", nullptr},
      {"1.234,50", nullptr},  // grouped: the plain-writing check names it
      {"-3", "is below zero"},
      {"1e3", "is written with an exponent"},
      {"12.5E-1", "is written with an exponent"},
      {"12.999", "has more than two decimals, which the money format and the cart may round differently"},
      {"-1.999", "is below zero and has more than two decimals, which the money format and the cart may round "
                 "differently"},
      {"-3,5", "is below zero"},  // a locale's decimal comma
  };
  for (const auto& c : cases) EXPECT_EQ(OddMoney(c.amount), c.reason ? std::optional<std::string>(c.reason) : std::nullopt) << c.amount;
}

// Shipping and option prices are checked, but weight is not money. Text Box values are not read as
// prices. A signed option price is flagged only when it takes the product's 5 below zero (5 - 6 =
// -1, while 5 - 3 = 2). The unsigned "price=2" replaces the price.
TEST(ProductChecks, MoneyWarningsOfAProductAndItsOptionPrices) {
  ItemPtr item = Product("5", "1",
                         {{"Size", "S:price=-3;M:price=-6;L:price=2;XL:price=+0.125,partno=X", "Drop Down List"},
                          {"Note", "price=-9", "Text Box"},  // free text: no prices
                          {"Wrap", "Yes:price=+1e1", "Check Box"}});
  item->Shipping = "1e1";
  item->Weight = "-2";  // no money
  EXPECT_EQ(Formatted(CheckMoney({item}, kNumbers)),
            (std::vector<std::string>{
                R"(product 1: "shipping" "1e1" is written with an exponent)",
                R"(product 1: option 1: value "M": price "-6" takes the price below zero)",
                R"(product 1: option 1: value "XL": price "+0.125" has more than two decimals, which the money format and the cart may round differently)",
                R"(product 1: option 3: value "Yes": price "+1e1" is written with an exponent)",
            }));
  // The product's own warning covers the prices its changes make; a number that is none is a problem.
  item->Price = "-1";
  // "free" is no number at all, so it drops out of the warnings. With the price at -1, the "M"
  // warning drops out too, covered by the product's own.
  item->Shipping = "free";
  EXPECT_EQ(Formatted(CheckMoney({item}, kNumbers)),
            (std::vector<std::string>{
                R"(product 1: "price" "-1" is below zero)",
                R"(product 1: option 1: value "XL": price "+0.125" has more than two decimals, which the money format and the cart may round differently)",
                R"(product 1: option 3: value "Yes": price "+1e1" is written with an exponent)",
            }));
  // CheckProducts reports only the shipping amount "free"; none of the money warnings appear.
  EXPECT_TRUE(CheckProducts({item}, kNumbers).size() == 1u);  // only "free": warnings refuse nothing
}

// CheckProduct's second argument is the product number used in the text. Blank price and qty give
// no problem here. Twenty-one options give a single problem that states the count.
TEST(ProductChecks, QuantityBlankAndTooManyOptions) {
  EXPECT_TRUE(CheckProduct(*Product("", ""), 1, kNumbers).empty());  // the required-field message covers blanks
  OptionList many;
  for (int i = 1; i <= 21; ++i) many.push_back({"O" + std::to_string(i), "", "Text Box"});
  const auto problems = CheckProduct(*Product("1", "1;2", many), 3, kNumbers);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(FormatProblem(problems[0]), "product 3: Vendix Only Supports 20 Options per Item (21 given)");
}

}  // namespace
}  // namespace vendix
