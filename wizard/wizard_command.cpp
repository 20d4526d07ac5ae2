/*
 * Parses the standalone wizard's command line, tells whether a display exists, and runs one
 * launch. ParseCommandLine turns the arguments into an action plus a WizardCommand.
 * RunWizardCommand either runs the clipboard launch and then keeps the clipboard's content alive,
 * or opens the page file and launches over it. Over a page it wraps the caller's pageChanged hook
 * so that each insertion saves the file, after checking for changes on disk. The exit status
 * follows the last save attempt.
 */
#include "wizard/wizard_command.h"

#include <cstdlib>
#include <ostream>

#include "files/atomic_file.h"
#include "host/changed_on_disk.h"
#include "host/host_messages.h"
#include "host/page_file.h"
#include "wizard/clipboard_keeper.h"

namespace vendix::wizard {

const char* const kUsage =
    "Usage: vendix-wizard [PAGE --at POS]\n"
    "       vendix-wizard --help | --version\n"
    "Opens the Vendix Form Wizard window. With PAGE, the wizard reads the product form at POS\n"
    "(when the cursor lies in one) and its Insert buttons write the HTML into PAGE, which is\n"
    "saved in its own encoding after each insertion. Without PAGE the Insert buttons copy the\n"
    "HTML to the clipboard; on X11 the program then stays until something else is copied, as\n"
    "the clipboard's content goes with it otherwise.\n"
    "POS is a 0-based byte offset or LINE:COL (1-based, COL in bytes) inside the page body.\n"
    "Without a display, vendix-form does the same work on the command line.\n";

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  // Marks the result as a usage error with the reason and returns a copy, so each failing check
  // can end parsing in one statement.
  auto usage = [&parsed](std::string why) {
    parsed.action = ParsedCommandLine::Action::Usage;
    parsed.error = std::move(why);
    return parsed;
  };
  std::optional<std::string> at;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help and version win only if no earlier argument already failed: "--bad --help" ends in a
    // usage error.
    if (arg == "--help" || arg == "-h") {
      parsed.action = ParsedCommandLine::Action::Help;
      return parsed;
    }
    if (arg == "--version") {
      parsed.action = ParsedCommandLine::Action::Version;
      return parsed;
    }
    if (arg == "--at") {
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
  // PAGE and --at must come together; `at` stays empty in clipboard mode.
  if (parsed.command.page && !at) return usage("--at POS is required with a PAGE");
  if (!parsed.command.page && at) return usage("--at needs a PAGE");
  if (at) parsed.command.at = *at;
  return parsed;
}

std::optional<std::string> MissingDisplayMessage() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  // A variable set to an empty string counts as unset.
  if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return std::nullopt;
  return "vendix-wizard: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
         "without a display, use vendix-form (see vendix-form --help)";
}

int RunWizardCommand(const WizardCommand& command, SettingsStore& store, wizard::UserInteraction& ui,
                     std::ostream& err, const wizard::LaunchHooks& hooks) {
  // Without a page the status is always kExitOk; the keeper runs after the window has closed.
  if (!command.page) {
    wizard::LaunchOnClipboard(store, ui, hooks);
    KeepClipboardUntilTakenOver(err);
    return kExitOk;
  }
  const std::filesystem::path path = *command.page;
  PageFile file = OpenPageFile(path, command.at);
  if (!file.page) {
    err << "vendix-wizard: " << file.error << '\n';
    // A page that cannot be opened or located at POS is reported as a usage error (exit 2).
    return kExitUsage;
  }
  TextPage& page = *file.page;
  // What the file holds as far as this launch knows: as read, then as last saved.
  std::string onDisk = page.bytes();
  bool saveFailed = false;
  wizard::LaunchHooks launchHooks = hooks;
  launchHooks.pageFolder = QString::fromStdString(std::filesystem::absolute(path).parent_path().string());
  // Runs after each insertion while LaunchFromClick is still inside this function, so capturing
  // these locals by reference is sound.
  launchHooks.pageChanged = [&] {
    const QString title = QString::fromUtf8(kApplicationTitle.data(), static_cast<qsizetype>(kApplicationTitle.size()));
    const QString shown = QString::fromStdString(path.string());
    std::string error;
    // A file whose content differs from `onDisk` is saved only on an explicit Save; Cancel, the
    // default, leaves it untouched.
    if (ChangedOnDisk(path, onDisk) &&
        ui.ask(title,
               QStringLiteral("%1 was changed on disk since the wizard read it.\n"
                              "Do you want to save over those changes?").arg(shown),
               wizard::MessageIcon::Warning, {wizard::Answer::Save, wizard::Answer::Cancel},
               wizard::Answer::Cancel) != wizard::Answer::Save) {
      saveFailed = true;
      err << "vendix-wizard: '" << path.string() << "' was changed on disk; the insertion was not saved\n";
    } else if (SaveFileAtomically(path, page.bytes(), error)) {
      saveFailed = false;
      // The next check compares against what was just written, so the wizard's own saves never
      // count as changes made by others.
      onDisk = page.bytes();
    } else {
      saveFailed = true;
      ui.showMessage(title,
                     QStringLiteral("The page could not be saved to %1:\n%2").arg(shown, QString::fromStdString(error)),
                     wizard::MessageIcon::Error);
      err << "vendix-wizard: cannot save '" << path.string() << "': " << error << '\n';
    }
    // The caller's hook runs after every save attempt, whatever its outcome.
    if (hooks.pageChanged) hooks.pageChanged();
  };
  PageState state;
  wizard::LaunchRequest request{page, state, store, ui, QString::fromStdString(path.filename().string())};
  request.hooks = launchHooks;
  request.encoding = file.encoding.encoding;
  wizard::LaunchFromClick(request);
  // Only the last insertion decides: a failed save followed by a successful one exits with
  // kExitOk.
  return saveFailed ? kExitFailure : kExitOk;
}

}  // namespace vendix::wizard
