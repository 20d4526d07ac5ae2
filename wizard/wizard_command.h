#pragma once
// `vendix-wizard [PAGE --at POS]`: the wizard window on its own, over a page file or, without
// one, over the clipboard. The window part needs a QApplication; parsing does not.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "wizard/user_interaction.h"
#include "wizard/wizard_launcher.h"

namespace vendix::wizard {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

extern const char* const kUsage;

struct WizardCommand {
  std::optional<std::filesystem::path> page;  ///< none: the clipboard
  std::string at;                             ///< the cursor, as vendix-form takes it
};

struct ParsedCommandLine {
  enum class Action { Run, Help, Version, Usage } action = Action::Run;
  WizardCommand command;
  std::string error;  ///< Usage: what is wrong
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

/// One line saying why the window cannot open here, or nullopt when a display is there to show
/// it on (an X11 or Wayland display, or a Qt platform chosen by QT_QPA_PLATFORM).
std::optional<std::string> MissingDisplayMessage();

/// Runs one launch of the wizard: over the page (reading the form at the cursor, writing the
/// page back after each insertion) or over the clipboard. Errors go to `err`; the exit status.
int RunWizardCommand(const WizardCommand& command, SettingsStore& store, wizard::UserInteraction& ui,
                     std::ostream& err, const wizard::LaunchHooks& hooks = {});

}  // namespace vendix::wizard
