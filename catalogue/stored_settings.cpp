/*
 * Opens the user's settings store on demand for the catalogue commands. UserStore pairs a
 * SettingsStore with the POSIX services it reads through. Each function builds its own store,
 * reads what it needs and lets the store go. Warnings go either to a stream, prefixed with the
 * program name, or to the caller's function.
 */
#include "catalogue/stored_settings.h"

#include <memory>
#include <ostream>

#include "settings/option_sets.h"
#include "settings/options_logic.h"
#include "settings/posix_store_io.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"

namespace vendix::catalogue {

namespace {

// The user's store with the services it uses.
struct UserStore {
  // io is declared before store, so it is constructed first and io.services() is ready when store
  // is initialised.
  UserStore(const Environment& env, const std::function<void(const SettingsWarning&)>& warn)
      : store(env.settingsFile, std::string(kSettingsApplication), io.services(), warn) {}
  UserStore(const Environment& env, std::ostream& err)
      : UserStore(env, [&err](const SettingsWarning& warning) {
          err << "vendix-form: warning: " << FormatWarning(warning) << '\n';
        }) {}
  PosixStoreServices io;
  SettingsStore store;
};

}  // namespace

CurrentSettings LoadStoredSettings(const Environment& env, std::ostream& err) {
  UserStore user(env, err);
  return ReadCurrentSettings(user.store);
}

CurrentSettings LoadStoredSettings(const Environment& env, const std::function<void(const SettingsWarning&)>& warn) {
  UserStore user(env, warn);
  return ReadCurrentSettings(user.store);
}

OptionSetLookup StoredOptionSets(const Environment& env, std::ostream& err) {
  // Most sessions name no set: the store is opened only for one that does.
  auto user = std::make_shared<std::unique_ptr<UserStore>>();
  // The lambda keeps env and err by reference, so both must outlive every call; the pointer it
  // shares lets all copies of the lambda open one store, at the first name looked up.
  return [user, &env, &err](std::string_view name) -> std::optional<OptionTypeClass> {
    if (!*user) *user = std::make_unique<UserStore>(env, err);
    auto set = FindOptionSet((*user)->store, name);
    if (!set) return std::nullopt;
    // A set found in the store gives only its option; a name it lacks gives nullopt, which the
    // session reader treats as refusing the session.
    return std::move(set->option);
  };
}

void WarnNoClientCode(std::ostream& err) {
  err << "vendix-form: warning: no client code is set, so the cart address holds none; set it with "
         "'vendix-form config ClientCode CODE' or give --client-code CODE\n";
}

}  // namespace vendix::catalogue
