#pragma once
#include <functional>
#include <iosfwd>

#include "catalogue/environment.h"
#include "catalogue/session_reader.h"
#include "settings/current_settings.h"
#include "settings/settings_store.h"

namespace vendix::catalogue {

/// The settings as the wizard would load them from the user's store; warnings about a damaged
/// store go to `err`.
CurrentSettings LoadStoredSettings(const Environment& env, std::ostream& err);
/// The same, each warning handed to `warn`.
CurrentSettings LoadStoredSettings(const Environment& env, const std::function<void(const SettingsWarning&)>& warn);

/// The option sets of the user's store, opened at the first set asked for; warnings about a
/// damaged store go to `err`.
OptionSetLookup StoredOptionSets(const Environment& env, std::ostream& err);

/// Tells the user that no client code is set, so the cart addresses written hold an empty one.
void WarnNoClientCode(std::ostream& err);

}  // namespace vendix::catalogue
