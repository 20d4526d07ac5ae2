#pragma once
#include <memory>
#include <string>

#include "option_type.h"

namespace vendix {

/// One product exactly as typed in the wizard: every value is text, never trimmed or converted.
struct ItemClass {
  /// Shared with the wizard's option list while this product is being edited.
  std::shared_ptr<OptionList> mcolOptions;
  std::string ItemName;
  std::string Price;
  std::string Weight;
  std::string Shipping;
  std::string Discount;
  std::string LinkToURL;
  std::string PartNo;
  std::string CurrSymbol;
  std::string AddImage;
  std::string SendTo;
  std::string Qty;
  std::string AddItemText;
  std::string ImageInput;
  std::string AccCatagory;

  /// The options, or an empty list for a record that never had one set.
  const OptionList& options() const;
};

using ItemPtr = std::shared_ptr<ItemClass>;
using ItemList = std::vector<ItemPtr>;

}  // namespace vendix
