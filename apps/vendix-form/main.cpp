/*
 * Starts Qt so the system locale can be read, builds the Environment from Qt money and number
 * formatting, the user settings file and standard input, and hands the arguments after the program
 * name to Run, returning its status.
 */
#include <QCoreApplication>
#include <iostream>

#include "apps/vendix-form/cli.h"
#include "platform/qt_locale.h"
#include "platform/user_paths.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // QLocale::system() reads the environment once Qt is up
  const vendix::QtMoneyFormat money;
  const vendix::QtNumberTest numbers;
  const vendix::cli::Environment env{money, numbers, vendix::UserSettingsFile(), std::cin};
  std::vector<std::string> args(argv + 1, argv + argc);
  std::ios::sync_with_stdio(false);
  const int status = vendix::cli::Run(args, std::cout, std::cerr, env);
  std::cout.flush();
  return status;
}
