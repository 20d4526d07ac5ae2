#pragma once
// What the cart would receive from a product form: the fields a browser posts, read back the way
// the cart reads them and put in words for a person.
#include <string>
#include <string_view>
#include <vector>

#include "form_body.h"

namespace vendix {

/// One product of a post (a multi-item form posts several, one after another).
struct PostedProduct {
  PostedFields fields;                ///< as posted, in order
  std::vector<std::string> options;   ///< one per option, e.g. "Size: XL - price +2.00, part no A21f, weight 6"
  std::string unitPrice;              ///< after the chosen options, two decimals; empty when no number comes out
  std::string quantity;               ///< the posted Qty
  std::string lineTotal;              ///< the quantity times the unit price, two decimals; empty unless both are numbers
  bool discounted = false;            ///< a quantity-discount range holds the quantity
  std::string discount;               ///< the quantity-discount range for that quantity in words; empty without one
  /// The posted Weight and the chosen options' weight modifiers in order, e.g. "1.50 + 0.25 = 1.75"
  /// ("→ 5.00" where an option sets it); empty when neither gives a weight or one is no number.
  std::string weight;
  std::vector<std::string> problems;  ///< what the shopper would meet
};

/// A whole post: its address, the cart command and client code in it, and its products.
struct PostReading {
  std::string action;
  std::string clientCode;
  std::string command;
  std::vector<PostedProduct> products;
  std::vector<std::string> problems;  ///< about the post as a whole
};

/// Reads `fields`, as a browser posts them to `action`. A product starts at the first field and
/// again at every field whose name the current product already has.
PostReading ReadPost(const PostedFields& fields, std::string_view action);

/// A posted text on one line: every line break (CR LF, CR or LF) shows as a return sign.
std::string OnOneLine(std::string_view text);

/// The reading as plain text for a person, one line per thing.
std::string PostReadingText(const PostReading& reading);

}  // namespace vendix
