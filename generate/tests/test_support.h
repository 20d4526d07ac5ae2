#pragma once
// Small builders shared by the generator tests.
#include <memory>
#include <string>
#include <vector>

#include "model/item.h"

namespace vendix::testing {

/// "a\nb" with every line ended by CR LF: the expected texts read like the page they describe.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

inline ItemPtr Product(std::string name, std::string price, std::string qty = "1") {
  auto item = std::make_shared<ItemClass>();
  item->ItemName = std::move(name);
  item->Price = std::move(price);
  item->Qty = std::move(qty);
  item->CurrSymbol = "$";
  item->AddItemText = "Add To Shopping Cart";
  item->mcolOptions = std::make_shared<OptionList>();
  return item;
}

inline ItemPtr WithOptions(ItemPtr item, OptionList options) {
  *item->mcolOptions = std::move(options);
  return item;
}

}  // namespace vendix::testing
