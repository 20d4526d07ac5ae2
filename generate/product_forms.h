#pragma once
#include <string>

#include "form_options.h"
#include "model/item.h"
#include "model/platform.h"
#include "model/wizard_model.h"

namespace vendix {

/// One form per record (or the filled template per record), each followed by CR LF; a record
/// with blank required fields yields the required-field message in its place.
std::string MakeSingleItemForm(const ItemList& items, const FormOptions& options, const MoneyFormat& money);

/// One form for all records. May set the last record's button caption to the default.
std::string MakeMultiItemForm(const ItemList& items, const PresenceFlags& presence, int maxOptions,
                              const FormOptions& options, const MoneyFormat& money);

/// The required-field message for a record, or an empty text when name, quantity and price are
/// all filled: " 2 fields have been left blank (Name and Price)   Click Back to enter all information."
std::string RequiredFieldMessage(const ItemClass& item);

/// Entering a step of the product wizard: step index 2 refreshes or appends the current record
/// and rebuilds the HTML code box; other indexes do nothing.
void ProcessStep(WizardModel& model, int bwStep, const FormOptions& options, const MoneyFormat& money);

}  // namespace vendix
