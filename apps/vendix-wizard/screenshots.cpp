// Draws every tab and step of the wizard window, and the About box, into PNG files, so that a
// change of layout can be looked at without a display. Used by scripts/screenshots.sh.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <iostream>

#include "settings/memory_store_io.h"
#include "settings/settings_keys.h"
#include "wizard/about_form.h"
#include "wizard/form_wizard.h"
#include "wizard/option_editor.h"
#include "wizard/option_value_dialog.h"
#include "wizard/testing/recording_interaction.h"

namespace {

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
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::cerr << "Usage: vendix-wizard-screenshots FOLDER\n";
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) return 1;

  using namespace vendix;
  MemoryStoreServices io;
  SettingsStore store("/cfg/Vendix.ini", "Vendix", io.services());
  (void)store.WriteSetting(kSettingsApplication, kMainSection, "ClientCode", "myshop");
  CurrentSettings settings;
  wizard::testing::RecordingInteraction ui;
  const UsMoneyFormat money;
  const PlainNumberTest numbers;
  wizard::WizardServices services{store, settings, ui, money, numbers, {}};
  wizard::FormWizard window(QStringLiteral("FrontPage"), services);
  wizard::OptionValueDialog valueDialog(ui, numbers, &window);
  auto* editor = new wizard::OptionEditor(window.model(), ui, valueDialog, window.wizardTitle());
  window.setOptionEditor(editor);
  window.setButtons = [editor] { editor->SetButtons(); };
  window.showDiscountDialog = [] {};
  window.showOptionsDialog = [] {};
  window.loadSettings();
  window.show();

  auto field = [&window](const char* name, const char* text) {
    window.findChild<QLineEdit*>(QLatin1String(name))->setText(QString::fromUtf8(text));
  };
  field("Item", "Blue Coffee Mug");
  field("Price", "12.95");
  field("PartNo", "MUG-BLUE");
  field("Weight", "0.8");

  auto* outer = window.findChild<QTabWidget*>(QStringLiteral("SSOptionTab"));
  auto* steps = window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"));
  auto* cart = window.findChild<QTabWidget*>(QStringLiteral("SSCartTab"));
  bool ok = true;
  const char* stepNames[] = {"1-step1-details", "2-step2-options", "3-step3-code"};
  for (int step = 0; step < 3; ++step) {
    steps->setCurrentIndex(step);
    ok &= Save(window, folder, QLatin1String(stepNames[step]));
  }
  outer->setCurrentIndex(1);
  const char* cartNames[] = {"4-cart-view", "5-cart-empty", "6-cart-summary"};
  for (int tab = 0; tab < 3; ++tab) {
    cart->setCurrentIndex(tab);
    ok &= Save(window, folder, QLatin1String(cartNames[tab]));
  }
  outer->setCurrentIndex(2);
  ok &= Save(window, folder, QStringLiteral("7-order-status"));
  outer->setCurrentIndex(3);
  ok &= Save(window, folder, QStringLiteral("8-customer-log-on"));

  wizard::AboutForm about(window.wizardTitle());
  about.show();
  ok &= Save(about, folder, QStringLiteral("9-about"));
  std::cout << "window size: " << window.width() << "x" << window.height() << '\n';
  return ok ? 0 : 1;
}
