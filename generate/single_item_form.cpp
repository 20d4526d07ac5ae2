/*
 * Builds the single-item output, one form or one filled template per record, along with the
 * required-field check and the wizard step that rebuilds the HTML code box. Forms are appended
 * into one reserved buffer. On the template path, the template file is read again for each record
 * and filled instead.
 */
#include "field_encoding.h"
#include "large_pages.h"
#include "model/ascii_text.h"
#include "product_forms.h"
#include "template_fill.h"
#include "text_helpers.h"

namespace vendix {

using namespace encoding;

std::string RequiredFieldMessage(const ItemClass& item) {
  std::string list;
  int count = 0;
  if (item.ItemName.empty()) {
    list = "Name";
    ++count;
  }
  if (item.Qty.empty()) {
    // Joins the names into a list: all three blank gives " 3 fields have been left blank (Name,
    // Quantity and Price)".
    list += list.empty() ? "Quantity" : ", Quantity";
    ++count;
  }
  if (item.Price.empty()) {
    list += list.empty() ? "Price" : " and Price";
    ++count;
  }
  if (count == 0) return {};
  return " " + std::to_string(count) + (count == 1 ? " field has been left blank (" : " fields have been left blank (") +
         list + ")   Click Back to enter all information.";
}

namespace {

void AppendSingleForm(std::string& out, const ItemClass& item, const FormOptions& options, const MoneyFormat& money) {
  const bool format = options.includeFormat;
  AppendFormOpening(out, options.cgiDir, options.clientCode, options.target);
  AppendProductHead(out, item, options);
  // Unlike the multi-item form, each optional hidden field is written only when the record fills
  // it.
  if (!item.Weight.empty()) AppendHiddenField(out, "<input type=hidden name=\"Weight\" value=\"", item.Weight);
  if (const std::string_view shipping = TrimBlanks(item.Shipping); !shipping.empty()) {
    AppendShippingLine(out, shipping, format, money);
    AppendHiddenField(out, "<input type=hidden name=\"Shipping\" value=\"", item.Shipping);
  }
  if (!item.LinkToURL.empty()) AppendHiddenField(out, "<input type =hidden name=\"url\" value=\"", item.LinkToURL);
  if (!item.SendTo.empty()) AppendHiddenField(out, "<input type=hidden name=\"SendTo\" Value=\"", item.SendTo);
  if (!item.ImageInput.empty()) AppendHiddenField(out, "<input type=hidden name=\"Image\" value=\"", item.ImageInput);
  if (!item.AccCatagory.empty())
    AppendHiddenField(out, "<input type=hidden name=\"AccountingCategory\" value=\"", item.AccCatagory);
  if (format) out += "<br>\r\n";
  AppendFormOptions(out, item.options(), format, Writer::Single, {options.showPriceChanges, item.CurrSymbol});
  if (!item.Discount.empty()) AppendHiddenField(out, "<input type=hidden name=\"discount\" value=\"", item.Discount);
  AppendAddToCart(out, item, format);
  // Without formatting, the form ends in CR LF here, before the CR LF that MakeSingleItemForm adds
  // for each record.
  out += format ? "</form>" : "</form>\r\n";
}

}  // namespace

std::string MakeSingleItemForm(const ItemList& items, const FormOptions& options, const MoneyFormat& money) {
  std::string out;
  // The estimate is reserved only for generated forms. Template output is appended without it.
  if (!options.useTemplate) {
    out.reserve(FormSizeEstimate(items));
    PreferLargePages(out.data(), out.capacity());  // a catalogue's forms run to megabytes
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ItemClass& item = *items[i];
    if (options.useTemplate) {
      // Read afresh for every record: the owner may be editing the template meanwhile.
      const bool exists = FileExists(options.templateFile);
      const std::optional<std::string> bytes = exists ? ReadWholeFile(options.templateFile) : std::nullopt;
      // The template's own encoding becomes UTF-8, like every product text it is filled with.
      const std::optional<std::string> text = bytes ? DecodeTemplateText(*bytes) : std::nullopt;
      // A template that cannot be decoded counts as unreadable. A missing file or a failed read
      // puts a message in the record's place.
      if (text)
        out += FillTemplateText(*text, item, options);
      else
        out += exists ? "Template File Could Not Be Read" : "Template File Not Found";
    } else {
      if (i > 0 && options.includeFormat) out += "<P>\r\n";
      // Each record is checked on its own here, so a blank field replaces only that record's form.
      if (std::string message = RequiredFieldMessage(item); !message.empty())
        out += message;
      else
        AppendSingleForm(out, item, options, money);
    }
    out += kCrLf;
  }
  return out;
}

void ProcessStep(WizardModel& model, int bwStep, const FormOptions& options, const MoneyFormat& money) {
  if (bwStep != 2) return;
  // The flag is cleared after use, so entering step 2 again passes false to MakeItemObject.
  model.MakeItemObject(model.blnNewItem);
  model.blnNewItem = false;
  // The whole list is rebuilt each time, by the multi-item or the single-item generator as the
  // options choose.
  model.fields.HTMLCode =
      options.multiItem ? MakeMultiItemForm(model.colItems, model.presence, model.intMaxOptions, options, money)
                        : MakeSingleItemForm(model.colItems, options, money);
}

}  // namespace vendix
