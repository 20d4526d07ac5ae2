#include <QApplication>
#include <iostream>

#include "apps/vendix-wizard/wizard_command.h"
#include "platform/user_paths.h"
#include "settings/posix_store_io.h"
#include "settings/settings_keys.h"

int main(int argc, char** argv) {
  using vendix::wizard_app::ParsedCommandLine;
  const ParsedCommandLine parsed = vendix::wizard_app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.action) {
    case ParsedCommandLine::Action::Help: std::cout << vendix::wizard_app::kUsage; return 0;
    case ParsedCommandLine::Action::Version: std::cout << "vendix-wizard " VENDIX_VERSION "\n"; return 0;
    case ParsedCommandLine::Action::Usage:
      std::cerr << "vendix-wizard: " << parsed.error << '\n' << vendix::wizard_app::kUsage;
      return vendix::wizard_app::kExitUsage;
    case ParsedCommandLine::Action::Run: break;
  }
  if (const auto missing = vendix::wizard_app::MissingDisplayMessage()) {
    std::cerr << *missing << '\n';
    return vendix::wizard_app::kExitFailure;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vendix-wizard"));
  vendix::PosixStoreServices io;
  vendix::SettingsStore store(vendix::UserSettingsFile(), std::string(vendix::kSettingsApplication), io.services(),
                              [](const vendix::SettingsWarning& warning) {
                                std::cerr << "vendix-wizard: " << vendix::FormatWarning(warning) << '\n';
                              });
  vendix::wizard::QtUserInteraction ui;
  return vendix::wizard_app::RunWizardCommand(parsed.command, store, ui, std::cerr);
}
