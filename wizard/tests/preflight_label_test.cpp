// The pre-flight line over a launch's products.
#include "wizard/preflight_label.h"

#include <gtest/gtest.h>

#include "generate/product_forms.h"

namespace vendix::wizard {
namespace {

TEST(PreflightLabel, ShowsFindingsOverEveryProductAndHidesWhenAllIsWell) {
  // The first product has a numeric price and a part number of its own, so it should raise no
  // findings.
  const PlainNumberTest numbers;
  WizardModel model;
  CurrentSettings settings;
  settings.MultiItemChoice = 1;
  FormOptions options;
  options.multiItem = true;
  model.fields.Item = "Shirt";
  model.fields.Price = "12";
  model.fields.PartNo = "A1";
  ProcessStep(model, 2, options, UsMoneyFormat{});

  PreflightLabel label;
  label.Update(model, settings, numbers);
  EXPECT_TRUE(label.isHidden());
  // With nothing to report, the summary is an empty string and the label stays hidden.
  EXPECT_EQ(PreflightSummary(model, settings, numbers), QString());

  // The second product has a price that is not a number and repeats the first product's part
  // number "A1", so it gives two findings.
  model.NewItem();
  model.fields.Item = "Cap";
  model.fields.Price = "5 dollars";
  model.fields.PartNo = "A1";
  ProcessStep(model, 2, options, UsMoneyFormat{});
  label.Update(model, settings, numbers);
  EXPECT_FALSE(label.isHidden());
  // Findings are joined by "; " behind the "Check before inserting: " prefix, each led by its
  // product number, with the price finding before the part number finding.
  EXPECT_EQ(label.text(),
            QStringLiteral("Check before inserting: Product 2: Price \"5 dollars\" is not a number; "
                           "Product 2: Part No \"A1\" is also the part number of product 1."));
  EXPECT_EQ(label.text(), PreflightSummary(model, settings, numbers));
  // The tooltip starts straight at the first finding, without the prefix that the label text
  // carries.
  EXPECT_TRUE(label.toolTip().startsWith(QStringLiteral("Product 2: Price")));
}

}  // namespace
}  // namespace vendix::wizard
