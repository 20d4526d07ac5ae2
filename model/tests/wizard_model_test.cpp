/*
 * Checks the wizard's product state across a run of calls. MakeItemObject copies the fields into
 * the current record and raises presence flags. Lists never hold a record twice, and NewItem
 * resets some fields while sparing others. Load resets the flags, and Close drops every record.
 */
#include <gtest/gtest.h>

#include "model/wizard_model.h"

namespace vendix {
namespace {

TEST(WizardModel, MakeItemObjectCopiesFieldsAndRaisesFlags) {
  WizardModel model;
  model.Load();
  model.fields.Item = "Shirt";
  // Only emptiness is tested, so a lone blank raises the SendTo flag.
  model.fields.SendTo = " ";  // blanks count as filled
  model.fields.Weight = "2";
  // The rows "1-3 at 10" and "5 to empty at -1" become "1-3:10;5+:-1"; an empty To gives the open
  // range "5+".
  model.fields.discountRows = {{{"1", "3", "10"}, {"5", "", "-1"}}};
  model.colOptions->push_back({"Size", "S;M", "Drop Down List"});
  model.MakeItemObject(true);

  ASSERT_EQ(model.colItems.size(), 1u);
  const ItemClass& item = *model.colItems[0];
  EXPECT_EQ(item.ItemName, "Shirt");
  EXPECT_EQ(item.Qty, "1");
  EXPECT_EQ(item.CurrSymbol, "$");
  EXPECT_EQ(item.AddItemText, "Add To Shopping Cart");
  EXPECT_EQ(item.Discount, "1-3:10;5+:-1");
  // This compares pointers: the record holds the model's own option list.
  EXPECT_EQ(item.mcolOptions, model.colOptions);  // shared, not copied
  EXPECT_TRUE(model.presence.blnHasSendTo);
  EXPECT_TRUE(model.presence.blnHasWeight);
  EXPECT_TRUE(model.presence.blnHasDiscount);
  EXPECT_FALSE(model.presence.blnHasShipping);
  EXPECT_EQ(model.intMaxOptions, 1);

  // Clearing the weight leaves its flag raised after the next MakeItemObject; only Load lowers it.
  model.fields.Weight.clear();
  model.MakeItemObject(false);
  EXPECT_TRUE(model.presence.blnHasWeight);  // flags never fall back while the window stays loaded
  model.Load();
  EXPECT_FALSE(model.presence.blnHasWeight);
}

TEST(WizardModel, TheSameRecordIsNeverListedTwice) {
  WizardModel model;
  model.fields.Item = "A";
  model.MakeItemObject(true);
  // Activate sets blnNewItem but keeps CurrentItem. The second MakeItemObject finds that record
  // already last in colItems and updates it in place.
  model.Activate();
  model.fields.Item = "A2";
  model.MakeItemObject(model.blnNewItem);
  ASSERT_EQ(model.colItems.size(), 1u);
  EXPECT_EQ(model.colItems[0]->ItemName, "A2");
}

TEST(WizardModel, NewItemStartsAFreshRecordAndKeepsTheOldOnesOptions) {
  WizardModel model;
  model.fields = {};
  model.fields.Item = "A";
  model.fields.CurrencySymbol = "EUR";
  model.fields.bwImageInput = "/a.jpg";
  model.fields.HideQty = true;
  model.fields.bwTarget = "main";
  // NewItem clears row 0 because its From is "1", then stops at row 1 because its From is empty.
  // Row 1 keeps "9", "9".
  model.fields.discountRows = {{{"1", "3", "10"}, {"", "9", "9"}}};
  model.colOptions->push_back({"Size", "S", "Drop Down List"});
  model.MakeItemObject(true);
  model.NewItem();

  EXPECT_TRUE(model.blnNewItem);
  EXPECT_EQ(model.fields.Item, "");
  EXPECT_EQ(model.fields.bwAddItemText, "");
  EXPECT_EQ(model.fields.bwTarget, "");
  EXPECT_EQ(model.fields.Qty, "1");
  // The currency symbol, image input and HideQty are not in NewItem's clearing list, so they carry
  // over to the next product.
  EXPECT_EQ(model.fields.CurrencySymbol, "EUR");
  EXPECT_EQ(model.fields.bwImageInput, "/a.jpg");
  EXPECT_TRUE(model.fields.HideQty);
  EXPECT_EQ(model.fields.discountRows[0], DiscountRow{});
  EXPECT_EQ(model.fields.discountRows[1], (DiscountRow{"", "9", "9"}));  // emptying stops at the first empty From
  EXPECT_TRUE(model.colOptions->empty());
  // The old record still has its one option because NewItem replaced colOptions with a new list
  // rather than emptying the shared one.
  EXPECT_EQ(model.colItems[0]->options().size(), 1u);
  EXPECT_NE(model.CurrentItem, model.colItems[0]);

  model.Close();
  EXPECT_TRUE(model.colItems.empty());
}

}  // namespace
}  // namespace vendix
