/*
 * Handles the wizard's first launch and the loading and saving of the main cart values and window
 * position. The first-run flow shows a message, runs the options dialog and then writes the client
 * code, the CGI directory, their history entries and the first-load marker in one group.
 */
#include "settings/launch_settings.h"

#include <vector>

#include "model/ascii_text.h"
#include "settings/history_list.h"
#include "settings/options_logic.h"
#include "settings/settings_keys.h"

namespace vendix {

std::string FirstRunMessage(std::string_view hostName) {
  return "Since this is the first time you are running the Vendix Form Wizard for " + std::string(hostName) +
         ",\r\nYou will first need to enter information about your Vendix Setup.\r\n"
         "You can modify this information later by going to the Options Menu under Tools.";
}

bool IsFirstRun(SettingsStore& store) { return IEquals(ReadMainText(store, kFirstLoadKey), "True"); }

StoreStatus RunFirstRunFlow(SettingsStore& store, std::string_view hostName, const CurrentSettings& current,
                            const FirstRunCallbacks& callbacks) {
  // Only a stored "True", in any case, counts as a first run. Every other launch just writes the
  // marker as "1", which never reads as "True" afterwards.
  if (!IsFirstRun(store)) return WriteMain(store, kFirstLoadKey, "1");

  callbacks.showMessage(FirstRunMessage(hostName));
  callbacks.runOptionsDialog();
  std::vector<SettingWrite> writes;
  HistoryWrites history(store);
  // An empty value falls back to "Client" or "/cgi-bin/" and is kept out of the history list.
  if (current.ClientCode.empty()) {
    writes.push_back({kMainSection, kClientCodeKey.name, "Client"});
  } else {
    writes.push_back({kMainSection, kClientCodeKey.name, current.ClientCode});
    history.Add(kClientCodesSection, current.ClientCode);
  }
  if (current.LastCGIDir.empty()) {
    writes.push_back({kMainSection, kLastCgiDirKey.name, "/cgi-bin/"});
  } else {
    writes.push_back({kMainSection, kLastCgiDirKey.name, current.LastCGIDir});
    history.Add(kCgiDirsSection, current.LastCGIDir);
  }
  // The appended history writes view strings held in history, which lives until WriteSettings
  // returns.
  history.AppendTo(writes);
  writes.push_back({kMainSection, kFirstLoadKey.name, "1"});
  return store.WriteSettings(kSettingsApplication, writes);
}

StoreStatus LoadCartValues(SettingsStore& store, CurrentSettings& current) {
  // Writes the standard CGI directories before reading, and returns that write's status.
  StoreStatus written = WriteStandardCgiDirs(store);
  current.LastCGIDir = ReadMainText(store, kLastCgiDirKey);
  current.ClientCode = ReadMainText(store, kClientCodeKey);
  return written;
}

WindowPlacement ReadWindowPlacement(SettingsStore& store) {
  WindowPlacement placement;
  placement.left = ReadMainSingle(store, kLeftKey);
  // A stored left of 0 means no saved position: the placement stays centred and top is not read.
  if (placement.left == 0) return placement;
  placement.centred = false;
  placement.top = ReadMainSingle(store, kTopKey);
  return placement;
}

StoreStatus SaveWindowPlacement(SettingsStore& store, float left, float top) {
  // These texts back the writes below, which hold views into them.
  const std::string leftText = FormatSingle(left), topText = FormatSingle(top);
  const SettingWrite writes[] = {{kMainSection, kLeftKey.name, leftText}, {kMainSection, kTopKey.name, topText}};
  return store.WriteSettings(kSettingsApplication, writes);
}

}  // namespace vendix
