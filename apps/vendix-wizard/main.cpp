#include <QApplication>
#include <QDir>
#include <cstdlib>
#include <iostream>

#include "apps/vendix-wizard/quit_when_shown.h"
#include "platform/user_paths.h"
#include "preview/web_engine_setup.h"
#include "preview/preview_loader.h"
#include "settings/posix_store_io.h"
#include "settings/settings_keys.h"
#include "wizard/wizard_command.h"

namespace {

// Qt ends the process when its platform cannot start (a DISPLAY that does not answer). The user
// gets one line and exit status 1 instead of Qt's lines and an abort: while the QApplication
// starts, the platform's messages are held back and shown only if it starts. Set before it.
QtMessageHandler qtHandler = nullptr;
bool starting = true;
QStringList heldBack;

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && starting) {
    const QString why = heldBack.isEmpty() ? message.section(QLatin1Char('\n'), 0, 0) : heldBack.first();
    std::cerr << "vendix-wizard: no display to open the window on (" << why.toStdString()
              << "); without a display, use vendix-form (see vendix-form --help)\n";
    std::_Exit(vendix::wizard::kExitFailure);
  }
  if (starting && context.category && QByteArray(context.category).startsWith("qt.qpa")) {
    heldBack << message;
    return;
  }
  if (qtHandler) qtHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  using vendix::wizard::ParsedCommandLine;
  const ParsedCommandLine parsed = vendix::wizard::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.action) {
    case ParsedCommandLine::Action::Help: std::cout << vendix::wizard::kUsage; return 0;
    case ParsedCommandLine::Action::Version: std::cout << "vendix-wizard " VENDIX_VERSION " (build " << VENDIX_BUILD_NUMBER << ")\n" VENDIX_LICENSE_NOTICE "\n"; return 0;
    case ParsedCommandLine::Action::Usage:
      std::cerr << "vendix-wizard: " << parsed.error << '\n' << vendix::wizard::kUsage;
      return vendix::wizard::kExitUsage;
    case ParsedCommandLine::Action::Run: break;
  }
  if (const auto missing = vendix::wizard::MissingDisplayMessage()) {
    std::cerr << *missing << '\n';
    return vendix::wizard::kExitFailure;
  }

  qtHandler = qInstallMessageHandler(OnQtMessage);
  vendix::preview::PrepareWebEngine("vendix-wizard");
  QApplication app(argc, argv);
  starting = false;
  for (const QString& message : std::as_const(heldBack)) std::cerr << message.toStdString() << '\n';
  QApplication::setApplicationName(QStringLiteral("vendix-wizard"));
  vendix::PosixStoreServices io;
  vendix::SettingsStore store(vendix::UserSettingsFile(), std::string(vendix::kSettingsApplication), io.services(),
                              [](const vendix::SettingsWarning& warning) {
                                std::cerr << "vendix-wizard: " << vendix::FormatWarning(warning) << '\n';
                              });
  vendix::wizard::QtUserInteraction ui;
  // Step 3 shows its form rendered; off the page, images resolve against the working folder.
  vendix::wizard::LaunchHooks hooks;
  hooks.makeCodePreview = [] { return vendix::preview::MakeCodePreview(); };
  hooks.pageFolder = QDir::currentPath();
  if (qEnvironmentVariableIsSet("VENDIX_WIZARD_QUIT_WHEN_SHOWN")) {
    vendix::wizard_app::QuitWhenShown timing(ui, std::cout);
    return vendix::wizard::RunWizardCommand(parsed.command, store, timing, std::cerr, hooks);
  }
  return vendix::wizard::RunWizardCommand(parsed.command, store, ui, std::cerr, hooks);
}
