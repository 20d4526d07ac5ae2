#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QSettings>
#include <cstdlib>
#include <iostream>

#include "apps/vendix-editor/command_line.h"
#include "editor/editor_host.h"
#include "editor/editor_window.h"
#include "editor/preview_folder.h"
#include "editor/recovery_file.h"
#include "platform/user_paths.h"
#include "preview/web_engine_setup.h"
#include "wizard/user_interaction.h"

#ifndef VENDIX_EDITOR_ADDIN_DIR
#define VENDIX_EDITOR_ADDIN_DIR "../lib/vendix-editor/addins"
#endif

namespace {

// Qt ends the process when its platform cannot start (a DISPLAY that does not answer): the user
// gets one line and exit status 1 instead of Qt's lines and an abort.
QtMessageHandler qtHandler = nullptr;
bool starting = true;

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (starting && type == QtFatalMsg) {
    std::cerr << "vendix-editor: no graphical display to open the window on ("
              << message.section(QLatin1Char('\n'), 0, 0).toStdString() << "); on the command line use vendix-form.\n";
    std::_Exit(1);
  }
  if (starting && context.category && QByteArray(context.category).startsWith("qt.qpa")) return;
  if (qtHandler) qtHandler(type, context, message);
}

// The add-in folders: the environment's, else beside the program (a build tree) and the
// installed one relative to it.
QStringList AddInFolders() {
  const QString fromEnvironment = qEnvironmentVariable("VENDIX_EDITOR_ADDIN_PATH");
  if (!fromEnvironment.isEmpty()) return fromEnvironment.split(QLatin1Char(':'), Qt::SkipEmptyParts);
  const QDir programDir(QCoreApplication::applicationDirPath());
  return {programDir.filePath(QStringLiteral("addins")),
          QDir::cleanPath(programDir.filePath(QStringLiteral(VENDIX_EDITOR_ADDIN_DIR)))};
}

}  // namespace

int main(int argc, char** argv) {
  using vendix::editor::CommandLine;
  const CommandLine line = vendix::editor::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case CommandLine::Action::Help:
      vendix::editor::PrintHelp(std::cout);
      return 0;
    case CommandLine::Action::Version:
      vendix::editor::PrintVersion(std::cout);
      return 0;
    case CommandLine::Action::Error:
      std::cerr << "vendix-editor: " << line.error << "\nTry 'vendix-editor --help' for more information.\n";
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  if (!vendix::editor::HasDisplay()) {
    std::cerr << "vendix-editor: no graphical display (DISPLAY is not set); on the command line use vendix-form.\n";
    return 1;
  }

  qtHandler = qInstallMessageHandler(OnQtMessage);
  vendix::preview::PrepareWebEngine("vendix-editor");
  QApplication app(argc, argv);
  starting = false;
  vendix::editor::NameApplication();
  // Previews of earlier runs: a browser has long read them.
  vendix::editor::PreviewFolder(vendix::editor::PreviewFolder::DefaultPath()).RemoveOlderThan(std::chrono::hours(24));

  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vendix"),
                     QStringLiteral("vendix-editor"));
  vendix::wizard::QtUserInteraction ui;
  vendix::editor::EditorWindow window(ui, settings);
  ui.setParent(&window);
  window.connectAddIns(AddInFolders(), vendix::UserSettingsFile());
  window.openPreviewAtFirstStart();
  window.show();
  const QString page = line.page ? QString::fromLocal8Bit(line.page->c_str()) : QString();
  // A run that only draws the window and quits leaves pages kept from earlier runs to a real start.
  const bool quitWhenShown = qEnvironmentVariableIsSet("VENDIX_EDITOR_QUIT_WHEN_SHOWN");
  const bool recovered = !quitWhenShown && vendix::editor::OfferUntitledRecovery(window, page);
  if (line.page && !recovered) window.openFile(page);
  // --type without a page types into a new one.
  if (!line.page && line.type && !window.hasPage()) window.newPage();
  if (line.type && window.hasPage()) vendix::editor::TypeKeys(*window.textEdit(), QString::fromStdString(*line.type));
  // bench/wizard_launch.sh times the start up to the window drawn with the page.
  if (quitWhenShown) {
    window.repaint();
    QApplication::processEvents();
    std::cout << "shown: " << window.windowTitle().toStdString() << std::endl;
    // The timing ends with the window drawn; tearing down the page's text is not part of opening it.
    std::_Exit(0);
  }
  return app.exec();
}
