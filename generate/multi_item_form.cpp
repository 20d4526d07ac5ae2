/*
 * Builds one HTML form that holds every record, each headed by a numbered comment, so the cart
 * gets all products in a single post. A field whose presence flag is set is written for every
 * record, empty where the record lacks it. Option slots are padded to the largest count, so the
 * products post matching field names.
 */
#include "field_encoding.h"
#include "large_pages.h"
#include "model/ascii_text.h"
#include "product_forms.h"

namespace vendix {

using namespace encoding;


std::string MakeMultiItemForm(const ItemList& items, const PresenceFlags& presence, int maxOptions,
                              const FormOptions& options, const MoneyFormat& money) {
  // An empty list yields an empty text. Only the first record's required fields are checked, and a
  // gap there replaces the whole form with the message.
  if (items.empty()) return {};
  if (std::string message = RequiredFieldMessage(*items.front()); !message.empty()) return message;

  const bool format = options.includeFormat;
  std::string out;
  out.reserve(FormSizeEstimate(items));
  PreferLargePages(out.data(), out.capacity());  // a catalogue's forms run to megabytes
  AppendFormOpening(out, options.cgiDir, options.clientCode, options.target);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ItemClass& item = *items[i];
    if (i > 0 && format) out += "<P>\r\n";
    out += "\r\n<!--Item ";
    out += std::to_string(i + 1);
    out += "-->\r\n";
    AppendProductHead(out, item, options);
    if (presence.blnHasWeight || !item.Weight.empty())
      AppendHiddenField(out, "<input type=hidden name=\"Weight\" value=\"", item.Weight);
    const std::string_view shipping = TrimBlanks(item.Shipping);
    if (presence.blnHasShipping || !shipping.empty()) {
      if (!shipping.empty()) AppendShippingLine(out, shipping, format, money);
      AppendHiddenField(out, "<input type=hidden name=\"Shipping\" value=\"", item.Shipping);
    }
    if (presence.blnHasLinkToURL || !item.LinkToURL.empty())
      AppendHiddenField(out, "<input type = hidden name=\"url\" value=\"", item.LinkToURL);
    if (presence.blnHasSendTo || !item.SendTo.empty())
      AppendHiddenField(out, "<input type=hidden name=\"SendTo\" Value=\"", item.SendTo);
    if (presence.blnHasImageInput || !item.ImageInput.empty())
      AppendHiddenField(out, "<input type=hidden name=\"Image\" Value=\"", item.ImageInput);
    if (presence.blnHasAccCatagory || !item.AccCatagory.empty())
      AppendHiddenField(out, "<input type=hidden name=\"AccountingCategory\" Value=\"", item.AccCatagory);
    AppendFormOptions(out, item.options(), format, Writer::Multi, {options.showPriceChanges, item.CurrSymbol});
    // Pads to maxOptions with empty pN and tN pairs: a record with 2 options and maxOptions 4 gets
    // p3, t3, p4 and t4. A negative maximum counts as 0.
    for (std::size_t n = item.options().size() + 1; n <= static_cast<std::size_t>(std::max(maxOptions, 0)); ++n) {
      const std::string number = std::to_string(n);
      out += "<input type=hidden name=\"p" + number + "\" value = \"\">\r\n";
      out += "<input type=hidden name=\"t" + number + "\" value = \"\">\r\n";
    }
    if (presence.blnHasDiscount || !item.Discount.empty())
      AppendHiddenField(out, "<input type=hidden name=\"discount\" value=\"", item.Discount);
  }
  ItemClass& last = *items.back();
  // Only the last record's button is written, and it gets the default caption when it has neither
  // image nor text. This writes through the list's pointer into the record itself.
  if (last.AddImage.empty() && last.AddItemText.empty()) last.AddItemText = "Add To Shopping Cart";
  AppendAddToCart(out, last, format);
  out += "</form>";
  return out;
}

}  // namespace vendix
