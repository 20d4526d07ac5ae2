#pragma once
// Reading a product form this program wrote back into the wizard, from the form at the cursor.
#include <string>
#include <string_view>

#include "host/host.h"
#include "text/page_encoding.h"
#include "host/page_state.h"
#include "model/wizard_model.h"

namespace vendix {

/// The value of the first field named `name` (ASCII case ignored) in `html`, with character
/// references decoded; empty when there is no such field or it has no value. Only names inside
/// tags count, and only whole names ("Qty" does not find "QtyDrop").
std::string GetFieldValue(std::string_view html, std::string_view name);
/// The `type` of that field as written; empty when absent.
std::string GetFieldType(std::string_view html, std::string_view name);

/// Fills the wizard from one product: `block` is a one-item form's content or an item block,
/// `openingTag` the opening tag of its form (which holds the frame target).
void ReadFormBlock(std::string_view block, std::string_view openingTag, WizardModel& model);

/// Every block of a multi-item form writes the same fields and option fillers, filled or not, so
/// that each product posts the same set of fields as its neighbours. Raises the presence flags and option count of
/// `model` to those of `block`, so that the block written again keeps its fields.
void ReadItemBlockFieldSet(std::string_view block, WizardModel& model);

/// Whether the drop-down and radio labels of `block` show the price changes that the setting
/// ShowPriceChanges adds, for the options and currency symbol `model` read from it. Nothing of
/// the addition is ever read into the model: the options come from their type fields. The
/// first entry with a price modifier decides; false when no entry has one.
bool ShowsPriceChanges(std::string_view block, const WizardModel& model);

struct ReadResult {
  /// An item block of a multi-item form was read: this launch generates multiple items per form.
  bool switchToMultiItem = false;
  /// The form held bytes that are not valid in the page's encoding (UTF-8): they read as U+FFFD.
  bool invalidBytes = false;
  /// The form's choice labels show their price changes: written with ShowPriceChanges on.
  bool priceChangesShown = false;
};

/// Marks the cursor, reads the body and, when the cursor lies in a product form, fills the wizard
/// from it. Leaves in `state` what the insertions of the launch replace. Shows a message and does
/// nothing else when the host is too old or has no page open. The form's text is decoded from
/// the page's `encoding` before its fields are read, so the wizard holds UTF-8 only.
ReadResult ReadProductForm(Host& host, PageState& state, WizardModel& model, UserMessages& messages,
                           std::string_view hostName, PageEncoding encoding = PageEncoding::Utf8);

}  // namespace vendix
