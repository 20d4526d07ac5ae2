/*
 * Reads the user's stored settings from the file the environment names, and tells the user when no
 * client code is set. Each warning the store raises is written to err as one line, under the same
 * prefix as other warnings.
 */
#include "stored_settings.h"

#include <ostream>

#include "settings/options_logic.h"
#include "settings/posix_store_io.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"

namespace vendix::cli {

CurrentSettings LoadStoredSettings(const Environment& env, std::ostream& err) {
  PosixStoreServices io;
  // Warnings arrive through this callback while the store is read, rather than being collected for
  // later.
  SettingsStore store(env.settingsFile, std::string(kSettingsApplication), io.services(),
                      [&err](const SettingsWarning& warning) {
                        err << "vendix-form: warning: " << FormatWarning(warning) << '\n';
                      });
  return ReadCurrentSettings(store);
}

void WarnNoClientCode(std::ostream& err) {
  err << "vendix-form: warning: no client code is set, so the cart address holds none; set it with "
         "'vendix-form config ClientCode CODE' or give --client-code CODE\n";
}

}  // namespace vendix::cli
