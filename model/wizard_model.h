#pragma once
#include <string>

#include "discount.h"
#include "item.h"

namespace vendix {

/// The wizard window's product fields, named after its controls. The Qt window and the command
/// line both fill this struct and leave the model logic to `WizardModel`.
struct WizardFields {
  std::string Item;
  std::string Price;
  std::string Qty = "1";
  std::string CurrencySymbol = "$";
  bool HideQty = false;
  bool chkQtyDrop = false;
  std::string PartNo;
  std::string Weight;
  std::string URL;
  std::string bwAddItemText = "Add To Shopping Cart";
  std::string bwImageInput;
  std::string Shipping;
  std::string bwTarget;
  std::string txtImage;
  std::string SendTo;
  std::string AccountingCategory;
  DiscountRows discountRows;  // the quantity discount dialog's five rows
  std::string HTMLCode;
};

/// "Some record made since the window was loaded had this field non-empty."
struct PresenceFlags {
  bool blnHasWeight = false;
  bool blnHasShipping = false;
  bool blnHasLinkToURL = false;
  bool blnHasSendTo = false;
  bool blnHasImageInput = false;
  bool blnHasAccCatagory = false;
  bool blnHasDiscount = false;
};

/// The product state of one wizard launch: the record being edited, its option list, the records
/// of the page and the flags the multi-item form depends on.
class WizardModel {
 public:
  WizardModel();

  WizardFields fields;
  ItemPtr CurrentItem;
  /// The option list being edited; the very list `CurrentItem->mcolOptions` refers to.
  std::shared_ptr<OptionList> colOptions;
  ItemList colItems;
  bool blnNewItem = true;
  PresenceFlags presence;
  int intMaxOptions = 0;

  /// The window was loaded: a fresh launch's flags.
  void Load();
  /// The window became active again: the next arrival at the code step starts a record anew.
  void Activate();
  /// Copies the fields into `CurrentItem`; with `blnAddItem` appends it to `colItems` unless the
  /// list holds that record already (appending it twice would write the product twice).
  void MakeItemObject(bool blnAddItem);
  /// Starts a new product; `colItems`, the presence flags and `intMaxOptions` stay.
  void NewItem();
  /// The window closes: every record is dropped and the fields are reset.
  void Close();
};

}  // namespace vendix
