/*
 * Holds one wizard launch's product state. MakeItemObject copies the window's fields into the
 * shared current record and raises presence flags. It also lists the record in colItems, at most
 * once. NewItem swaps in a fresh record and option list and resets some fields, while earlier
 * records keep the lists they point to. Load and Close reset the launch-wide state.
 */
#include "wizard_model.h"

#include <algorithm>

namespace vendix {

// Both pointers start non-null, so MakeItemObject can dereference them before any NewItem.
WizardModel::WizardModel()
    : CurrentItem(std::make_shared<ItemClass>()), colOptions(std::make_shared<OptionList>()) {}

// Resets only the launch-wide flags and maximum; fields, records and colItems stay.
void WizardModel::Load() {
  blnNewItem = true;
  presence = {};
  intMaxOptions = 0;
}

// CurrentItem is kept, so the next MakeItemObject updates the already listed record instead of
// appending a second one.
void WizardModel::Activate() {
  blnNewItem = true;
  fields.HTMLCode.clear();
}

void WizardModel::MakeItemObject(bool blnAddItem) {
  ItemClass& item = *CurrentItem;
  // The flag is only ever raised here, never lowered, and any non-empty text, blanks included,
  // raises it.
  auto copyFlagged = [](std::string& to, const std::string& from, bool& flag) {
    to = from;
    if (!to.empty()) flag = true;
  };
  item.ItemName = fields.Item;
  item.Price = fields.Price;
  copyFlagged(item.Weight, fields.Weight, presence.blnHasWeight);
  copyFlagged(item.Discount, BuildDiscountText(fields.discountRows), presence.blnHasDiscount);
  item.AddImage = fields.txtImage;
  item.CurrSymbol = fields.CurrencySymbol;
  copyFlagged(item.LinkToURL, fields.URL, presence.blnHasLinkToURL);
  item.PartNo = fields.PartNo;
  copyFlagged(item.SendTo, fields.SendTo, presence.blnHasSendTo);
  copyFlagged(item.Shipping, fields.Shipping, presence.blnHasShipping);
  copyFlagged(item.ImageInput, fields.bwImageInput, presence.blnHasImageInput);
  copyFlagged(item.AccCatagory, fields.AccountingCategory, presence.blnHasAccCatagory);

  // The record shares the model's option list, so option edits show in it until NewItem replaces
  // colOptions.
  item.mcolOptions = colOptions;
  // Tracks the largest option count of any record made since Load. For example, records with one
  // and then zero options leave it at 1.
  intMaxOptions = std::max(intMaxOptions, static_cast<int>(colOptions->size()));

  item.Qty = fields.Qty;
  item.AddItemText = fields.bwAddItemText;

  // Only NewItem makes a new current record and only this lists one, so a listed current record
  // is the newest: no search through a long catalogue for every product added.
  if (blnAddItem && (colItems.empty() || colItems.back() != CurrentItem))
    colItems.push_back(CurrentItem);
}

void WizardModel::NewItem() {
  blnNewItem = true;
  // Currency symbol, HideQty, chkQtyDrop, bwImageInput and HTMLCode are outside this list;
  // HTMLCode is cleared separately below.
  for (std::string* field : {&fields.Item, &fields.Price, &fields.PartNo, &fields.Weight, &fields.URL,
                             &fields.bwAddItemText, &fields.Shipping, &fields.bwTarget, &fields.SendTo,
                             &fields.txtImage, &fields.AccountingCategory})
    field->clear();
  // A default WizardFields supplies Qty's starting value, "1".
  fields.Qty = WizardFields().Qty;  // the field's initial content
  CurrentItem = std::make_shared<ItemClass>();
  // A new list rather than clearing the old one, since listed records still point to it.
  colOptions = std::make_shared<OptionList>();
  // Clearing stops at the first row whose From is empty, so any rows after it keep their contents.
  for (DiscountRow& row : fields.discountRows) {
    if (row.from.empty()) break;
    row = {};
  }
  fields.HTMLCode.clear();
}

// The list is emptied before NewItem, which leaves colItems untouched.
void WizardModel::Close() {
  colItems.clear();
  NewItem();
}

}  // namespace vendix
