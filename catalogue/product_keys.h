#pragma once
// The product keys of a session file and a catalogue's columns, shared by reading, writing and
// applying a row so they cannot drift apart.
#include <string>

#include "model/wizard_model.h"

namespace vendix::catalogue {

/// A product's keys in a session file and the wizard fields they fill ("discount" and "options"
/// are the other two keys).
struct ProductFieldKey {
  const char* key;
  std::string WizardFields::*field;
};
inline constexpr ProductFieldKey kProductFieldKeys[] = {
    {"name", &WizardFields::Item},
    {"price", &WizardFields::Price},
    {"qty", &WizardFields::Qty},
    {"currencySymbol", &WizardFields::CurrencySymbol},
    {"partNo", &WizardFields::PartNo},
    {"weight", &WizardFields::Weight},
    {"shipping", &WizardFields::Shipping},
    {"linkToUrl", &WizardFields::URL},
    {"sendTo", &WizardFields::SendTo},
    {"itemImage", &WizardFields::bwImageInput},
    {"addImage", &WizardFields::txtImage},
    {"addItemText", &WizardFields::bwAddItemText},
    {"accountingCategory", &WizardFields::AccountingCategory},
};

}  // namespace vendix::catalogue
