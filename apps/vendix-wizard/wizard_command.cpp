/*
 * Parses the wizard's command line into an action plus an optional page and position, tells
 * whether any display is available, and runs the wizard either on the clipboard or over a page
 * file. ParseCommandLine returns Help or Version at once and Usage with a reason for any bad
 * argument or combination. RunWizardCommand opens the page at the position, launches the wizard
 * with a hook that saves the page atomically after each change, and turns the last save's outcome
 * into the exit code.
 */
#include "apps/vendix-wizard/wizard_command.h"

#include <cstdlib>
#include <ostream>

#include "host/atomic_file.h"
#include "host/host_messages.h"
#include "host/page_file.h"

namespace vendix::wizard_app {

const char* const kUsage =
    "Usage: vendix-wizard [PAGE --at POS]\n"
    "       vendix-wizard --help | --version\n"
    "Opens the Vendix Form Wizard window. With PAGE, the wizard reads the product form at POS\n"
    "(when the cursor lies in one) and its Insert buttons write the HTML into PAGE, which is\n"
    "saved in its own encoding after each insertion. Without PAGE the Insert buttons copy the\n"
    "HTML to the clipboard.\n"
    "POS is a 0-based byte offset or LINE:COL (1-based, COL in bytes) inside the page body.\n"
    "Without a display, vendix-form does the same work on the command line.\n";

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  // Sets Usage and the reason on the shared result and returns a copy of it, so each error path is
  // a single return.
  auto usage = [&parsed](std::string why) {
    parsed.action = ParsedCommandLine::Action::Usage;
    parsed.error = std::move(why);
    return parsed;
  };
  // Kept apart until the loop ends because PAGE and --at may come in either order. Afterwards both
  // must be given or both left out.
  std::optional<std::string> at;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help and version end parsing at once, so later arguments go unchecked. An error in an
    // earlier argument has already returned Usage.
    if (arg == "--help" || arg == "-h") {
      parsed.action = ParsedCommandLine::Action::Help;
      return parsed;
    }
    if (arg == "--version") {
      parsed.action = ParsedCommandLine::Action::Version;
      return parsed;
    }
    if (arg == "--at") {
      // "--at" given as the last argument has no value. A repeated --at keeps the last value.
      if (i + 1 == args.size()) return usage("--at needs a position");
      at = args[++i];
    } else if (arg.starts_with("--at=")) {
      at = arg.substr(5);
    } else if (arg.starts_with("-") && arg != "-") {
      return usage("unknown option '" + arg + "'");
    } else if (parsed.command.page) {
      return usage("give one PAGE only");
    } else {
      parsed.command.page = arg;
    }
  }
  if (parsed.command.page && !at) return usage("--at POS is required with a PAGE");
  if (!parsed.command.page && at) return usage("--at needs a PAGE");
  if (at) parsed.command.at = *at;
  return parsed;
}

std::optional<std::string> MissingDisplayMessage() {
  // A variable counts only when it is present and non-empty, so an empty DISPLAY= counts as unset.
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return std::nullopt;
  return "vendix-wizard: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
         "without a display, use vendix-form (see vendix-form --help)";
}

int RunWizardCommand(const WizardCommand& command, SettingsStore& store, wizard::UserInteraction& ui,
                     std::ostream& err, const wizard::LaunchHooks& hooks) {
  // Without a page the wizard works on the clipboard, and the exit code is always OK.
  if (!command.page) {
    wizard::LaunchOnClipboard(store, ui, hooks);
    return kExitOk;
  }
  const std::filesystem::path path = *command.page;
  PageFile file = OpenPageFile(path, command.at);
  if (!file.page) {
    err << "vendix-wizard: " << file.error << '\n';
    return kExitUsage;
  }
  TextPage& page = *file.page;
  bool saveFailed = false;
  // Starts from a copy of the caller's hooks and replaces the page folder and pageChanged. The
  // caller's pageChanged still runs after every save attempt.
  wizard::LaunchHooks launchHooks = hooks;
  launchHooks.pageFolder = QString::fromStdString(std::filesystem::absolute(path).parent_path().string());
  // Captures path, page and saveFailed by reference, so it must not run after this function
  // returns.
  launchHooks.pageChanged = [&] {
    std::string error;
    if (SaveFileAtomically(path, page.bytes(), error)) {
      // A later successful save clears the flag, so only the last save decides the exit code.
      saveFailed = false;
    } else {
      saveFailed = true;
      const QString text = QStringLiteral("The page could not be saved to %1:\n%2")
                               .arg(QString::fromStdString(path.string()), QString::fromStdString(error));
      ui.showMessage(QString::fromUtf8(kApplicationTitle.data(), static_cast<qsizetype>(kApplicationTitle.size())),
                     text, wizard::MessageIcon::Error);
      err << "vendix-wizard: cannot save '" << path.string() << "': " << error << '\n';
    }
    if (hooks.pageChanged) hooks.pageChanged();
  };
  PageState state;
  wizard::LaunchRequest request{page, state, store, ui, QString::fromStdString(path.filename().string())};
  request.hooks = launchHooks;
  request.encoding = file.encoding.encoding;
  wizard::LaunchFromClick(request);
  return saveFailed ? kExitFailure : kExitOk;
}

}  // namespace vendix::wizard_app
