#include "host/form_rewrite.h"

#include <optional>

#include "generate/form_options.h"
#include "generate/product_forms.h"
#include "host/form_reader.h"
#include "host/html_scan.h"
#include "host/page_insert.h"
#include "host/site_scan.h"
#include "host/text_page.h"

namespace vendix {

namespace {

constexpr std::string_view kHostName = "FrontPage";

class SilentMessages final : public UserMessages {
 public:
  void Show(std::string_view, std::string_view text) override { shown = std::string(text); }
  std::string shown;
};

// One launch of the wizard on a page holding just the form: read, edit, generate, insert.
std::optional<std::string> Rewrite(std::string_view form, std::size_t cursor, const ProductEdit& edit,
                                   const MoneyFormat& money, bool includeFormat, std::string& error) {
  TextPage page{std::string(form)};
  if (!page.SetCursor(cursor)) {
    error = "the position lies outside the form";
    return std::nullopt;
  }
  PageState state;
  WizardModel model;
  SilentMessages messages;
  const ReadResult read = ReadProductForm(page, state, model, messages, kHostName);
  if (!state.blnFormRead) {
    error = "no product form at the position";
    return std::nullopt;
  }
  std::string discount = BuildDiscountText(model.fields.discountRows);
  if (edit) edit(model.fields, *model.colOptions, discount);
  model.MakeItemObject(true);
  // The text is passed on as given, like a session's: more ranges than the dialog's rows stay.
  model.CurrentItem->Discount = discount;
  if (!discount.empty()) model.presence.blnHasDiscount = true;

  // The settings the form was written with, as far as it shows them, so that it comes out as it was.
  CurrentSettings written;
  const FormAction action = ReadFormCart(state).value_or(FormAction{});
  written.LastCGIDir = action.cgiDir;
  written.ClientCode = action.clientCode;
  written.IncludeFormat = includeFormat ? 1 : 0;
  written.MultiItemChoice = read.switchToMultiItem ? 1 : 0;
  written.ShowPriceChanges = read.priceChangesShown ? 1 : 0;
  const FormOptions options = MakeFormOptions(written, model.fields);
  const std::string html =
      options.multiItem ? MakeMultiItemForm(model.colItems, model.presence, model.intMaxOptions, options, money)
                        : MakeSingleItemForm(model.colItems, options, money);
  if (HoldsRequiredFieldMessage(html)) {
    error = "name, quantity or price is blank";
    return std::nullopt;
  }
  if (!InsertHTML(page, state, html, messages, kHostName)) {
    error = messages.shown;
    return std::nullopt;
  }
  return page.bytes();
}

}  // namespace

std::optional<FormAction> ReadFormCart(const PageState& state, PageEncoding encoding) {
  if (!state.blnFormRead) return std::nullopt;
  // Forms do not nest: the last one opened before the replaced part holds it.
  const std::string_view before = state.strBefore();
  const std::size_t tag = html::RFindTag(before, "<form");
  if (tag == npos) return std::nullopt;
  const std::size_t end = html::TagEnd(before, tag);
  FormAction cart = ParseFormAction(DecodePageText(before.substr(tag, end == npos ? npos : end - tag), encoding));
  if (cart.cgiDir.empty() && cart.clientCode.empty()) return std::nullopt;  // not an address the wizard writes
  return cart;
}

std::string KeptCartNotice(const FormAction& form, std::string_view clientCode, std::string_view cgiDir) {
  const auto quoted = [](std::string_view text) { return "\"" + std::string(text) + "\""; };
  std::string text = "This form keeps posting to client code " + quoted(form.clientCode);
  if (form.cgiDir != cgiDir) text += " in " + quoted(form.cgiDir);
  text += ", as on the page; the settings name " + quoted(clientCode);
  if (form.cgiDir != cgiDir) text += " in " + quoted(cgiDir);
  return text + ".";
}

FormRewrite RewriteProductForm(std::string_view form, std::size_t cursor, const ProductEdit& edit,
                               const MoneyFormat& money, bool includeFormat) {
  FormRewrite result;
  // The layout the form was written in is the one that gives it back unchanged.
  for (const bool format : {true, false}) {
    const auto again = Rewrite(form, cursor, nullptr, money, format, result.error);
    if (!again) return result;
    if (*again == form) {
      result.layoutKept = true;
      includeFormat = format;
      break;
    }
  }
  const auto rewritten = Rewrite(form, cursor, edit, money, includeFormat, result.error);
  if (!rewritten) return result;
  result.form = *rewritten;
  result.done = true;
  return result;
}

}  // namespace vendix
