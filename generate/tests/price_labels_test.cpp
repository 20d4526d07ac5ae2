/*
 * Checks the optional price labels: with showPriceChanges on, a drop-down or radio choice with a
 * price modifier gets its price change after its visible label, signed changes with their sign and
 * set prices without. The first test pins the suffix for single entries. The second generates one
 * product through the single-item form, the multi-item form and template filling. It checks that
 * switching the setting on adds exactly those suffixes, leaving the posted values and type fields
 * unchanged.
 */
#include "generate/price_labels.h"

#include <gtest/gtest.h>

#include <functional>

#include "generate/product_forms.h"
#include "generate/template_fill.h"
#include "test_support.h"

namespace vendix {
namespace {

using testing::Product;
using testing::WithOptions;

TEST(PriceLabels, SuffixOfAnEntry) {
  struct Case {
    const char* entry;
    const char* symbol;
    const char* suffix;
  };
  // The money symbol goes after the sign, and a plain decimal is padded to two places but never
  // rounded. A value that is not a plain decimal is shown as typed. An entry with no price, a
  // price inside another modifier's value, or an empty price gives no suffix, and with the setting
  // off every suffix is empty.
  const Case cases[] = {
      {"XL:price=+2", "$", " (+$2.00)"},
      {"Gold:partno=G1,price=25,weight=1", "$", " ($25.00)"},
      {"S:price=-1.5", "EUR ", " (-EUR 1.50)"},
      {"M:price=.5", "", " (0.50)"},
      {"L:price=12.955", "$", " ($12.955)"},  // never rounded to what the cart does not charge
      {"Odd:price=1e3", "$", " ($1e3)"},      // not a plain decimal: as typed
      {"Plain", "$", ""},
      {"P:partno=price=9", "$", ""},
      {"E:price=", "$", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PriceLabelSuffix(c.entry, {true, c.symbol}), c.suffix) << c.entry;
    EXPECT_EQ(PriceLabelSuffix(c.entry, {false, c.symbol}), "") << c.entry;
  }
}

// Every path writes the price change after the visible label only; without the setting the
// output is the same bytes less exactly those additions.
TEST(PriceLabels, OnlyTheVisibleLabelOfDropDownsAndRadiosChanges) {
  // Options 1 to 3 are a drop-down, a radio group and a check box, in the order the template's
  // Options1 to Options3 tags use them.
  auto item = WithOptions(Product("Shirt", "10"), {{"Size", "S;XL:partno=X,price=+2", "Drop Down List"},
                                                   {"Metal", "Gold:price=25;Tin", "Radio Buttons"},
                                                   {"Wrap", "Yes:price=+2;No", "Check Box"}});
  FormOptions off;
  off.clientCode = "test";
  FormOptions on = off;
  on.showPriceChanges = true;
  const UsMoneyFormat money;
  struct Path {
    const char* name;
    std::function<std::string(const FormOptions&)> generate;
  };
  const Path paths[] = {
      {"single", [&](const FormOptions& o) { return MakeSingleItemForm({item}, o, money); }},
      {"multi", [&](const FormOptions& o) { return MakeMultiItemForm({item}, {}, 0, o, money); }},
      {"template", [&](const FormOptions& o) { return FillTemplateText("<!Options1><!Options2-br><!Options3>", *item, o); }},
  };
  for (const Path& path : paths) {
    const std::string shown = path.generate(on), plain = path.generate(off);
    EXPECT_NE(shown.find("<option value=\"XL\">XL (+$2.00)\r\n"), std::string::npos) << path.name << shown;
    EXPECT_NE(shown.find("value=\"Gold\">Gold ($25.00)"), std::string::npos) << path.name << shown;
    EXPECT_NE(shown.find("value=\"d-Size;S;XL:partno=X,price=+2\""), std::string::npos) << path.name;
    std::string stripped = shown;
    for (const std::string_view added : {" (+$2.00)", " ($25.00)"})
      for (std::size_t at; (at = stripped.find(added)) != std::string::npos;) stripped.erase(at, added.size());
    EXPECT_EQ(stripped, plain) << path.name;
    // With the setting off no " (" appears at all, so no suffix is written unasked.
    EXPECT_EQ(plain.find(" ("), std::string::npos) << path.name;
  }
}

}  // namespace
}  // namespace vendix
