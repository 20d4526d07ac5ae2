/*
 * Tests PreflightCheck, which walks the products before insertion and returns findings. Each
 * finding holds the product's 1-based number, a field name and a message. PreflightLine folds
 * findings into one status line, and PreflightDetails lists them all. Number checks go through the
 * NumberTest passed in, so the same checks can run against plain and comma-accepting rules. The
 * boolean argument decides whether a part number used twice is reported; the tests only check it
 * is not when that argument is false.
 */
#include "model/preflight.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace vendix {
namespace {

// Number rules for cases that hold no commas.
const PlainNumberTest kNumbers;

// A locale that groups thousands with "," and also writes a decimal comma, as the wizard's
// locale-aware test may: what it accepts still goes into the form as typed.
class CommaNumberTest final : public NumberTest {
 public:
  // Erases every comma and then asks PlainNumberTest, so "1,000.50" and "12,5" both count as
  // numbers. Any finding about commas must then come from the preflight check itself.
  bool IsNumeric(std::string_view text) const override {
    std::string plain(text);
    std::erase(plain, ',');
    return PlainNumberTest().IsNumeric(plain);
  }
};
const CommaNumberTest kCommaNumbers;

// gtest calls this overload to print a failing finding as "product field: text".
void PrintTo(const PreflightFinding& f, std::ostream* os) { *os << f.product << " " << f.field << ": " << f.text; }

// Builds a product with no findings of its own. It has a Qty of "1" and a button text, and it gets
// an allocated option list so that cases can push_back onto mcolOptions.
ItemPtr Product(std::string name, std::string price, std::string partNo = "", OptionList options = {}) {
  auto item = std::make_shared<ItemClass>();
  item->ItemName = std::move(name);
  item->Price = std::move(price);
  item->Qty = "1";
  item->AddItemText = "Add To Cart";
  item->PartNo = std::move(partNo);
  item->mcolOptions = std::make_shared<OptionList>(std::move(options));
  return item;
}

// Two products with distinct part numbers give no findings, and an empty list of findings makes an
// empty line.
TEST(Preflight, SilentWhenAllIsWell) {
  const ItemList items{Product("Shirt", "12.50", "A1", {{"Size", "S:price=+1;M", "Drop Down List"}}),
                       Product("Cap", "5", "A2")};
  EXPECT_TRUE(PreflightCheck(items, true, kNumbers).empty());
  EXPECT_EQ(PreflightLine({}, 2), "");
}

// Each edit adds exactly one problem to an otherwise clean product, so each message is checked
// alone. Empty required fields say "is empty". Amounts the comma test accepts, but which hold
// blanks or commas, are "written as typed". Option prices are tried against the product's price of
// 12, so "-15" takes it below zero. Discount ranges must not end below their start or overlap an
// earlier range, open "5+" ranges included.
TEST(Preflight, EachFindingNamesItsField) {
  struct Case {
    std::function<void(ItemClass&)> edit;
    PreflightFinding expected;
  } cases[] = {
      {[](ItemClass& i) { i.Price = "12x"; }, {1, "Price", "Price \"12x\" is not a number"}},
      {[](ItemClass& i) { i.Weight = "2 kg"; }, {1, "Weight", "Weight \"2 kg\" is not a number"}},
      {[](ItemClass& i) { i.Shipping = "free"; }, {1, "Shipping Amt", "Shipping Amt \"free\" is not a number"}},
      {[](ItemClass& i) { i.Qty = "1;;5"; },
       {1, "Qty", "Qty \"1;;5\" is not a number or a list of numbers separated by \";\""}},
      {[](ItemClass& i) { i.ItemName.clear(); }, {1, "Item Name", "Item Name is empty"}},
      {[](ItemClass& i) { i.Qty.clear(); }, {1, "Qty", "Qty is empty"}},
      {[](ItemClass& i) { i.Price.clear(); }, {1, "Price", "Price is empty"}},
      {[](ItemClass& i) { i.Price = " 12.50 "; },
       {1, "Price", "Price \" 12.50 \" is written as typed: leave out blanks and thousands separators"}},
      {[](ItemClass& i) { i.Shipping = "1,000.50"; },
       {1, "Shipping Amt", "Shipping Amt \"1,000.50\" is written as typed: leave out blanks and thousands separators"}},
      {[](ItemClass& i) { i.Weight = "2,500"; },
       {1, "Weight", "Weight \"2,500\" is written as typed: leave out blanks and thousands separators"}},
      {[](ItemClass& i) { i.Price = "-3"; }, {1, "Price", "Price \"-3\" is below zero"}},
      {[](ItemClass& i) { i.Price = "1e3"; }, {1, "Price", "Price \"1e3\" is written with an exponent"}},
      {[](ItemClass& i) { i.Shipping = "12.999"; },
       {1, "Shipping Amt",
        "Shipping Amt \"12.999\" has more than two decimals, which the money format and the cart may round differently"}},
      {[](ItemClass& i) { i.mcolOptions->push_back({"Size", "S;L:price=-15", "Drop Down List"}); },
       {1, "Options", "Option \"Size\": value \"L\": price \"-15\" takes the price below zero"}},
      {[](ItemClass& i) { i.AddItemText.clear(); }, {1, "Add Item Text", "Add Item Text is empty"}},
      {[](ItemClass& i) { i.Discount = "1-10:5;11-2:10"; },
       {1, "Discount", "Discount range \"11-2\" ends below its start"}},
      {[](ItemClass& i) { i.Discount = "1-10:5;5-20:4"; },
       {1, "Discount", "Discount range \"5-20\" overlaps \"1-10\""}},
      {[](ItemClass& i) { i.Discount = "5+:-1;1-6:10"; },
       {1, "Discount", "Discount range \"1-6\" overlaps \"5+\""}},
      {[](ItemClass& i) { i.mcolOptions->push_back({"Size", "S;s", "Radio Buttons"}); },
       {1, "Options", "Option \"Size\": the value \"s\" is listed twice"}},
      {[](ItemClass& i) { i.mcolOptions->push_back({"Size", "S:colour=red", "Drop Down List"}); },
       {1, "Options", "Option \"Size\": value \"S\": \"colour=red\" is not a partno=, price= or weight= modifier"}},
  };
  for (const Case& c : cases) {
    ItemPtr item = Product("Shirt", "12");
    c.edit(*item);
    const auto findings = PreflightCheck({item}, false, kCommaNumbers);
    ASSERT_EQ(findings.size(), 1u) << c.expected.text;
    EXPECT_EQ(findings[0], c.expected);
  }
}

// Ranges that meet end to end pass. An image in AddImage lets the button text stay empty.
TEST(Preflight, WellFormedAmountsAndRangesPass) {
  ItemPtr item = Product("Shirt", "12.50");
  item->Shipping = "1000.50";
  item->Weight = "12,5";  // a decimal comma, not a thousands separator
  item->Discount = "1-3:10;4-9:9;10+:8";
  EXPECT_TRUE(PreflightCheck({item}, false, kCommaNumbers).empty());
  item->AddItemText.clear();
  item->AddImage = "/buy.png";  // the image is the button
  EXPECT_TRUE(PreflightCheck({item}, false, kCommaNumbers).empty());
}

// Part numbers are compared without regard to case. The finding goes on the later product, 3, and
// names the earlier one, 1. The empty part numbers of Mug and Pen do not clash.
TEST(Preflight, OnePartNumberTwiceInOneForm) {
  const ItemList items{Product("Shirt", "12", "A1"), Product("Cap", "5", "B2"), Product("Hat", "7", "a1"),
                       Product("Mug", "3"), Product("Pen", "1")};
  const auto findings = PreflightCheck(items, true, kNumbers);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0], (PreflightFinding{3, "Part No", "Part No \"a1\" is also the part number of product 1"}));
  EXPECT_TRUE(PreflightCheck(items, false, kNumbers).empty());  // separate forms may share one
}

// The second argument is the number of products. With one product the line has no "Product n:"
// prefix; with several it shows three findings and counts the rest as "and 1 more".
// PreflightDetails lists every finding, one per line, with no trailing newline.
TEST(Preflight, OneLineNamesProductsWhenThereAreSeveral) {
  const std::vector<PreflightFinding> findings{{1, "Price", "Price is empty"},
                                               {2, "Weight", "Weight \"x\" is not a number"},
                                               {2, "Qty", "Qty is empty"},
                                               {3, "Item Name", "Item Name is empty"}};
  EXPECT_EQ(PreflightLine({findings[0]}, 1), "Check before inserting: Price is empty.");
  EXPECT_EQ(PreflightLine(findings, 3),
            "Check before inserting: Product 1: Price is empty; Product 2: Weight \"x\" is not a number; "
            "Product 2: Qty is empty; and 1 more.");
  EXPECT_EQ(PreflightDetails(findings, 3),
            "Product 1: Price is empty\nProduct 2: Weight \"x\" is not a number\nProduct 2: Qty is empty\n"
            "Product 3: Item Name is empty");
}

}  // namespace
}  // namespace vendix
