// The other programs of the clipboard test, each a process of its own on the test's X server:
// `copy` works vendix-wizard without a page as a user would (a product, Insert) and ends as the
// program does; `paste` prints what the clipboard holds; `take TEXT` copies TEXT.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <iostream>
#include <string>

#include "settings/memory_store_io.h"
#include "settings/settings_keys.h"
#include "wizard/testing/recording_interaction.h"
#include "wizard/wizard_command.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::string mode = argc > 1 ? argv[1] : "";
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (mode == "paste") {
    std::cout << clipboard->text().toStdString();
    return 0;
  }
  if (mode == "take" && argc == 3) {
    // X takes a new owner only with a timestamp later than the last owner's; a fresh client's
    // last event time can be older, so a shown window's events bring the server's time first,
    // as a user's key press would in a real program.
    QWidget window;
    window.show();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 50);
    clipboard->setText(QString::fromLocal8Bit(argv[2]));
    timer.restart();
    while (timer.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return clipboard->text() == QString::fromLocal8Bit(argv[2]) ? 0 : 1;
  }
  if (mode != "copy") {
    std::cerr << "Usage: clipboard_probe copy | paste | take TEXT\n";
    return 2;
  }
  using namespace vendix;
  MemoryStoreServices io;
  SettingsStore store("/cfg/Vendix.ini", "Vendix", io.services());
  (void)store.WriteSetting(kSettingsApplication, kMainSection, "ClientCode", "test");
  (void)store.WriteSetting(kSettingsApplication, kMainSection, "FirstLoad", "1");
  wizard::testing::RecordingInteraction ui;
  ui.dialogHandlers.push_back([](QDialog& window) {
    window.findChild<QLineEdit*>(QStringLiteral("Item"))->setText(QStringLiteral("Mug"));
    window.findChild<QLineEdit*>(QStringLiteral("Price"))->setText(QStringLiteral("3"));
    window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"))->setCurrentIndex(2);
    window.findChild<QPushButton*>(QStringLiteral("cmdFP_0"))->click();
    return window.result();
  });
  return wizard::RunWizardCommand({}, store, ui, std::cerr);
}
