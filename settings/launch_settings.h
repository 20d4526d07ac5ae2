#pragma once
// The settings steps of a wizard launch: the first-run flow, the cart values the wizard window
// loads, and the window's saved position.
#include <functional>
#include <string>
#include <string_view>

#include "settings/current_settings.h"
#include "settings/settings_store.h"

namespace vendix {

/// The message shown before the options dialog on the first launch.
std::string FirstRunMessage(std::string_view hostName);

struct FirstRunCallbacks {
  /// Shows `text` in a message box with an OK button and no icon.
  std::function<void(const std::string& text)> showMessage;
  /// Shows the options dialog modally; its Apply changes the `current` given to the flow.
  std::function<void()> runOptionsDialog;
};

/// True while FirstLoad is "True" (any case): the next launch runs the first-run flow.
bool IsFirstRun(SettingsStore& store);

/// Run at every launch before the wizard window opens. While FirstLoad is "True" (any case) it
/// shows the message and the options dialog, then stores the client code (or "Client") and
/// CGI directory (or "/cgi-bin/") that `current` holds, with history entries for the ones it
/// holds; at every launch it stores FirstLoad "1". `current` starts as ReadCurrentSettings().
StoreStatus RunFirstRunFlow(SettingsStore& store, std::string_view hostName, const CurrentSettings& current,
                            const FirstRunCallbacks& callbacks);

/// The wizard window's load step: adds the standard CGI directories to the history and reads
/// the current client code and CGI directory into `current`.
StoreStatus LoadCartValues(SettingsStore& store, CurrentSettings& current);

/// Where the wizard window opens, in twips.
struct WindowPlacement {
  bool centred = true;  // no position stored (Left is 0): centre the window
  float left = 0;
  float top = 0;

  bool operator==(const WindowPlacement&) const = default;
};

WindowPlacement ReadWindowPlacement(SettingsStore& store);
/// Stores the position of a closing wizard window, in twips.
StoreStatus SaveWindowPlacement(SettingsStore& store, float left, float top);

}  // namespace vendix
