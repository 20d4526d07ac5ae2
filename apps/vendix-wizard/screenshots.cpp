// Draws every tab and step of the wizard window of one launch (step 2 with an option and its
// values, step 3 with a pre-flight line), and the About box, into PNG files, so that a change
// of layout can be looked at without a display. Used by scripts/screenshots.sh.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QPixmap>
#include <QTabWidget>
#include <QTreeWidget>
#include <iostream>

#include "settings/memory_store_io.h"
#include "settings/settings_keys.h"
#include "wizard/about_form.h"
#include "wizard/testing/recording_interaction.h"
#include "wizard/wizard_launcher.h"

namespace {

// Grabs the widget as it is laid out now and writes it as name.png into folder. On success the
// path goes to stdout; on failure a message goes to stderr and false is returned.
bool Save(QWidget& widget, const QDir& folder, const QString& name) {
  const QString file = folder.filePath(name + QStringLiteral(".png"));
  if (!widget.grab().save(file)) {
    std::cerr << "screenshots: cannot write " << file.toStdString() << '\n';
    return false;
  }
  std::cout << file.toStdString() << '\n';
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is built, so the offscreen platform is used and no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Checked after QApplication, which takes the Qt options it knows out of argv, so only the
  // folder argument should remain.
  if (argc != 2) {
    std::cerr << "Usage: vendix-wizard-screenshots FOLDER\n";
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // Creates the folder and any missing parents; exits with 1 if it cannot.
  if (!folder.mkpath(QStringLiteral("."))) return 1;

  using namespace vendix;
  MemoryStoreServices io;
  SettingsStore store("/cfg/Vendix.ini", "Vendix", io.services());
  (void)store.WriteSetting(kSettingsApplication, kMainSection, "ClientCode", "myshop");
  (void)store.WriteSetting(kSettingsApplication, kMainSection, "FirstLoad", "1");
  wizard::testing::RecordingInteraction ui;
  const UsMoneyFormat money;
  const PlainNumberTest numbers;
  wizard::LaunchHooks hooks;
  hooks.money = &money;
  hooks.numbers = &numbers;

  // One launch as a user works it: the window with the launch's own option editor and dialogs.
  bool ok = true;
  // The wizard window arrives here once LaunchOnClipboard execs it. Every step and screenshot runs
  // inside this handler, which then returns Rejected.
  ui.dialogHandlers.push_back([&](QDialog& window) {
    window.show();
    auto field = [&window](const char* name, const char* text) {
      window.findChild<QLineEdit*>(QLatin1String(name))->setText(QString::fromUtf8(text));
    };
    auto click = [&window](const char* name) { window.findChild<QPushButton*>(QLatin1String(name))->click(); };
    field("Item", "Blue Coffee Mug");
    field("Price", "12.95");
    field("PartNo", "MUG-BLUE");
    field("Weight", "0.8 kg");  // the pre-flight line of step 3 names it

    auto* outer = window.findChild<QTabWidget*>(QStringLiteral("SSOptionTab"));
    auto* steps = window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"));
    auto* cart = window.findChild<QTabWidget*>(QStringLiteral("SSCartTab"));
    ok &= Save(window, folder, QStringLiteral("1-step1-details"));

    steps->setCurrentIndex(1);
    // Queued before the click, because AddOptionButton asks for the option's name through prompt.
    ui.promptAnswers.push_back(QStringLiteral("Colour"));
    click("AddOptionButton");
    const char* values[][3] = {{"Red", "+1", "MUG-RED"}, {"Ocean Blue", "", "MUG-OCEAN"}, {"White", "-0.50", ""}};
    for (const auto& value : values) {
      // Each value dialog's handler is queued before the click that opens it. It captures value by
      // reference, and the values array outlives the loop.
      ui.dialogHandlers.push_back([&value](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("txtOptionValue"))->setText(QLatin1String(value[0]));
        dialog.findChild<QLineEdit*>(QStringLiteral("txtPriceValue"))->setText(QLatin1String(value[1]));
        dialog.findChild<QLineEdit*>(QStringLiteral("txtPartNoValue"))->setText(QLatin1String(value[2]));
        dialog.findChild<QPushButton*>(QStringLiteral("btnAddOption_0"))->click();
        return dialog.result();
      });
      click("btnAddOptionValue");
    }
    ok &= Save(window, folder, QStringLiteral("2-step2-options"));
    // Sizes pasted as spreadsheet rows, the dearer ones with their price.
    ui.promptAnswers.push_back(QStringLiteral("Size"));
    click("AddOptionButton");
    // Five rows; the tab-separated second column gives XL and XXL their extra price.
    QApplication::clipboard()->setText(QStringLiteral("S\nM\nL\nXL\t+2\nXXL\t+3\n"));
    click("cmdPasteValues");
    auto* rows = window.findChild<QTreeWidget*>(QStringLiteral("OptionItemsList"));
    // Row 3 is XL, so the shot shows a row that carries a price.
    rows->setCurrentItem(rows->topLevelItem(3));
    ok &= Save(window, folder, QStringLiteral("2-step2-options-quickly"));
    steps->setCurrentIndex(2);
    ok &= Save(window, folder, QStringLiteral("3-step3-code"));

    outer->setCurrentIndex(1);
    const char* cartNames[] = {"4-cart-view", "5-cart-empty", "6-cart-summary"};
    // The three cart sub-tabs, saved in the order of cartNames.
    for (int tab = 0; tab < 3; ++tab) {
      cart->setCurrentIndex(tab);
      ok &= Save(window, folder, QLatin1String(cartNames[tab]));
    }
    outer->setCurrentIndex(2);
    ok &= Save(window, folder, QStringLiteral("7-order-status"));
    outer->setCurrentIndex(3);
    ok &= Save(window, folder, QStringLiteral("8-customer-log-on"));

    wizard::AboutForm about(window.windowTitle());
    about.show();
    // The About box takes the wizard window's title.
    ok &= Save(about, folder, QStringLiteral("9-about"));
    std::cout << "window size: " << window.width() << "x" << window.height() << '\n';
    window.close();
    return QDialog::Rejected;
  });
  // Returns only after the dialog handler above has run. ok then tells whether every Save
  // succeeded, giving exit status 0 or 1.
  wizard::LaunchOnClipboard(store, ui, hooks);
  return ok ? 0 : 1;
}
