#pragma once
// Rewriting one product of a form through the page engine: the product is read at its cursor as
// the wizard reads it, changed, generated again and inserted in place of what was read.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/page_state.h"
#include "host/site_scan.h"
#include "model/option_type.h"
#include "model/platform.h"
#include "model/wizard_model.h"
#include "text/page_encoding.h"

namespace vendix {

/// The cart the product form found by the reading posts to, from its opening tag in the page's
/// `encoding`; nullopt when no form was read. An insertion keeps that tag: whatever the wizard
/// writes into the form posts there, whatever the settings say.
std::optional<FormAction> ReadFormCart(const PageState& state, PageEncoding encoding = PageEncoding::Utf8);

/// The line that says so when the settings name another cart.
std::string KeptCartNotice(const FormAction& form, std::string_view clientCode, std::string_view cgiDir);

/// Changes a product as read: its fields, its options and its discount text.
using ProductEdit = std::function<void(WizardFields& fields, OptionList& options, std::string& discount)>;

struct FormRewrite {
  bool done = false;
  std::string error;  ///< why not, when not done
  /// The form with the product rewritten.
  std::string form;
  /// The form as read came out byte for byte when generated again without a change, so only what
  /// the edit changed differs; otherwise the product's part of the form was written anew.
  bool layoutKept = false;
};

/// Rewrites the product at `cursor` of `form`: UTF-8 text running from a product form's opening
/// tag to just after its end tag. The form's action, frame target and quantity shape stay; with
/// or without formatting tags as the form was written, else as `includeFormat` says.
FormRewrite RewriteProductForm(std::string_view form, std::size_t cursor, const ProductEdit& edit,
                               const MoneyFormat& money, bool includeFormat);

}  // namespace vendix
