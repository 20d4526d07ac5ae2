/*
 * Holds the texts behind the "?" buttons of the product detail fields, each button known by an
 * index from 2 to 16. FieldHelpLabel reads a table offset by kFirstHelpButton. FieldHelpText picks
 * a message by a switch on the same index and builds it with Lines. A label and its message belong
 * together by index alone: case n explains the label at position n - 2. For example, case 7 pairs
 * with "Weight".
 */
#include "wizard/field_help.h"

#include <initializer_list>
#include <string_view>

namespace vendix::wizard {

namespace {

// The separator goes only between lines, and a trailing one is added on request: {"a", "b"} gives
// "a\r\nb", or "a\r\nb\r\n" with endsWithLineBreak. An empty list gives "" or a lone CR LF.
std::string Lines(std::initializer_list<std::string_view> lines, bool endsWithLineBreak) {
  std::string text;
  for (std::string_view line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  if (endsWithLineBreak) text += "\r\n";
  return text;
}

}  // namespace

std::string_view FieldHelpLabel(int index) {
  // There are fifteen labels, one per index from 2 to 16, in button order: index 2 is "Item Name"
  // and index 16 is "Use QtyDrop".
  constexpr std::string_view kLabels[] = {"Item Name",    "Price",        "Qty",           "Currency Symbol",
                                          "Part No",      "Weight",       "Link To URL",   "Add Item Text",
                                          "Shipping Amt", "Frame Target", "Add Item Image", "Send To URL",
                                          "Item Image",   "Accounting Category", "Use QtyDrop"};
  // The range check keeps the table subscript within 0 to 14.
  if (index < kFirstHelpButton || index > kLastHelpButton) return {};
  return kLabels[index - kFirstHelpButton];
}

std::optional<std::string> FieldHelpText(int index) {
  // The cases are literal numbers, not the constants, so moving kFirstHelpButton or
  // kLastHelpButton does not move them. Case 11 matches table entry 9, "Frame Target".
  switch (index) {
    case 2: return Lines({"Enter in the item name of your product here."}, false);
    case 3:
      return Lines({"Enter the price of your product here.", "Ex. 12.95", "Please do not include the currency symbol"},
                   false);
    case 4:
      return Lines({"Enter in the default quantity here.", "If you check hide qty then a quantity",
                    "of one is used when a user adds to the cart."},
                   false);
    case 5: return Lines({"Enter your currency symbol.", "Ex. $"}, false);
    case 6:
      return Lines({"Enter in the unique code you use to catalog your items.",
                    "This is optional and meant to help you process your orders"},
                   false);
    case 7:
      return Lines({"Enter the weight of your item.", "This is necessary if you are using UPS or any other",
                    "shipping method where the weight of the shipment is needed.",
                    "For UPS this weight should be in pounds.", "Ex.  5.5"},
                   false);
    case 8:
      return Lines({"If you have a pre-established web page with a picture or",
                    "description of this product, enter the URL to that page, and",
                    "Vendix will display this link on the ITEM LIST page."},
                   false);
    case 9: return Lines({"This text will display on the button used to add", "the product to the cart."}, false);
    case 10:
      return Lines({"If you are using the \"Built into Item\" Method of",
                    "shipping, enter in the amount you wish to charge to ship this", "product.   Ex. 15.00"},
                   false);
    // Cases 11 and 13 to 16 end with a line break after their last line; the others do not.
    case 11:
      return Lines({"List here the name of the frame that you want the",
                    "list of items in the cart to display (ex. main).",
                    "If you do not use frames and put something in this",
                    "field, it will open it up in a new window."},
                   true);
    case 12:
      return Lines({"If you have a custom image that you would like to use",
                    "instead of the standard grey \"Add To Cart\" button, then enter",
                    "the reference to that web image.", "Ex. https://www.example.com/images/image1.jpg"},
                   false);
    case 13:
      return Lines({"If you would rather have the shopper go to a page other than",
                    "the Vendix ITEM LIST, than enter the URL to the page you want",
                    "them to go to instead when they purchase this item."},
                   true);
    case 14:
      return Lines({"If you would like an image of your item to be dipslayed in the",
                    "description field of the item list then enter the url of that image here."},
                   true);
    case 15:
      return Lines({"This is for Vendix's QuickBooks support. If you want to specify the",
                    "category of this item for QuickBooks, then enter it in this field."},
                   true);
    case 16:
      return Lines({"Check this box to make the qty field a dropdown instead of the standard",
                    "text box.  Enter in the numeric values for the dropdown separated by semicolons.",
                    "Example: entering in \"1;2;3;4;5\" (without quotes) will yield a dropdown",
                    "with values 1,2,3,4 and 5.  These values will be carried over to the cart",
                    "so that they are the only available quantities for this item."},
                   true);
    // Indexes 0, 1 and anything past 16 have no message.
    default: return std::nullopt;
  }
}

}  // namespace vendix::wizard
