/*
 * Fills an item page template: the form opening goes in first, then the item's fields as plain
 * text and as hidden inputs, then one block per option, and last the client code, CGI folder and
 * target. Every step works on the one growing text. Option placeholders are numbered from 1 in the
 * item's option order.
 */
#include "template_fill.h"

#include "field_encoding.h"
#include "html_escape.h"
#include "model/ascii_text.h"
#include "text_helpers.h"

namespace vendix {

using namespace encoding;

namespace {

// Starts a hidden input with `name` up to the open value attribute, then hands that text to
// AppendHiddenField to add `value` and the rest.
std::string HiddenField(std::string_view name, std::string_view value) {
  std::string out = "<input type=hidden name=\"";
  out += name;
  out += "\" value=\"";
  AppendHiddenField(out, "", value, false);
  return out;
}

std::string FormLine(const FormOptions& options) {
  std::string line;
  AppendFormOpening(line, options.templateCgiDir, options.templateClientCode, options.target);
  return line;
}

}  // namespace

std::string FillTemplateText(std::string_view templateText, const ItemClass& item, const FormOptions& options) {
  // Each step searches the whole current text, including what earlier steps put in.
  std::string text = ReplaceAll(templateText, "<!form>", FormLine(options));
  auto replace = [&text](std::string_view placeholder, std::string_view by) {
    // Most placeholders are absent from a given template: skip the copy then.
    if (IFind(text, placeholder) != npos) text = ReplaceAll(text, placeholder, by);
  };

  replace("<!item>", item.ItemName);
  replace("<!itemform>", HiddenField("Item", item.ItemName));
  replace("<!qty>", item.Qty);
  replace("<!qtyform>", HiddenField("Qty", item.Qty));
  replace("<!price>", item.Price);
  replace("<!priceform>", HiddenField("Price", item.Price));
  replace("<!currencysymbol>", item.CurrSymbol);
  replace("<!partno>", item.PartNo);
  replace("<!PartNoform>", HiddenField("PartNo", item.PartNo));
  // An empty part number drops both the label and the field; otherwise "A12" gives "Part No: A12"
  // followed by its hidden field.
  replace("<!PartNoAll>", item.PartNo.empty() ? "" : "Part No: " + item.PartNo + HiddenField("PartNo", item.PartNo));
  // The link URL goes in only as a hidden field, and not at all when empty.
  replace("<!URL>", item.LinkToURL.empty() ? "" : HiddenField("URL", item.LinkToURL));
  replace("<!weight>", item.Weight);
  replace("<!Weightform>", HiddenField("Weight", item.Weight));
  replace("<!shipping>", item.Shipping);
  replace("<!Shippingform>", HiddenField("Shipping", item.Shipping));
  replace("<!ShippingAll>",
          item.Shipping.empty() ? "" : "Shipping: " + item.Shipping + HiddenField("Shipping", item.Shipping));

  const OptionList& options_ = item.options();
  for (std::size_t i = 0; i < options_.size(); ++i) {
    const OptionTypeClass& option = options_[i];
    const std::string n = std::to_string(i + 1);
    const std::string namePlaceholder = "<!Option" + n + "Name>";
    const std::string blockPlaceholder = "<!Options" + n + ">";
    const std::string brPlaceholder = "<!Options" + n + "-br>";
    // An option that lacks a name or a type has all three of its placeholders emptied.
    if (option.OptionName.empty() || option.OptionType.empty()) {
      replace(namePlaceholder, "");
      replace(blockPlaceholder, "");
      replace(brPlaceholder, "");
      continue;
    }
    const auto kind = KindOfType(option.OptionType);
    // A type that KindOfType does not know leaves that option's placeholders in the text
    // untouched.
    if (!kind) continue;
    std::string block;
    AppendOptionBlock(block, option, *kind, i + 1, {options.showPriceChanges, item.CurrSymbol});
    // A hidden option shows no name.
    replace(namePlaceholder, *kind == OptionKind::Hidden ? std::string_view{} : std::string_view{option.OptionName});
    // Radio blocks lose their <br> breaks for the plain placeholder. The -br placeholder always
    // gets the block as built plus one trailing <br>.
    replace(blockPlaceholder, *kind == OptionKind::Radio ? ReplaceAll(block, "<br>", "") : block);
    replace(brPlaceholder, block + "<br>");
  }

  replace("<!clientcode>", options.templateClientCode);
  replace("<!cgidir>", options.templateCgiDir);
  replace("<!target>", options.target);
  // Each double CRLF is taken out, so "a\r\n\r\nb" becomes "ab".
  replace("\r\n\r\n", "");
  return text;
}

}  // namespace vendix
