// Draws step 2 with each example option, the two small dialogs and the options dialog
// offscreen and saves them as PNG files, so that a layout can be looked at without a display.
// Usage: vendix_dialog_screenshots [folder]   (default: screenshots)
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>

#include "settings/memory_store_io.h"
#include "settings/option_sets.h"
#include "settings/settings_store.h"
#include "settings/launch_settings.h"
#include "wizard/discount_dialog.h"
#include "wizard/message_dialog.h"
#include "wizard/form_wizard.h"
#include "wizard/option_editor.h"
#include "wizard/option_value_dialog.h"
#include "wizard/options_dialog.h"
#include "wizard/testing/recording_interaction.h"

namespace {

using namespace vendix;
using namespace vendix::wizard;

// Shows the widget and lets pending events run so it is laid out and painted before grab() copies
// it; writes folder/name.png, prints the outcome, and returns whether the save worked so main can
// fold it into its exit status.
bool Save(QWidget& widget, const QDir& folder, const QString& name) {
  widget.show();
  QApplication::processEvents();
  const QString file = folder.filePath(name + QStringLiteral(".png"));
  const bool saved = widget.grab().save(file);
  std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(file));
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is built, because the platform plugin is chosen when it is
  // constructed; with "offscreen" no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // A relative folder such as the default "screenshots" is taken from the working directory;
  // mkpath(".") creates it along with any missing parents.
  const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(folder.path()));
    return 1;
  }
  // Every later Save is ANDed in, so one failed file still lets the remaining screenshots be
  // attempted but makes the exit status 1.
  bool ok = true;

  MemoryStoreServices io;
  SettingsStore store("/cfg/Vendix.ini", "Vendix", io.services());
  CurrentSettings settings;
  // The recording interaction stands in for real boxes, so nothing modal blocks the run.
  testing::RecordingInteraction ui;
  const PlainNumberTest numbers;
  const UsMoneyFormat money;

  FormWizard window(QStringLiteral("FrontPage"),
                    WizardServices{store, settings, ui, money, numbers, [](InsertButton, const std::string&) {
                                     return InsertButtonResult{};
                                   }});
  OptionValueDialog valueDialog(ui, numbers, &window);
  auto* editor = new OptionEditor(window.model(), ui, valueDialog, window.wizardTitle());
  window.setOptionEditor(editor);
  // Switches the wizard's tab widget to its second page before the example loop grabs it.
  window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"))->setCurrentIndex(1);
  auto* examples = editor->findChild<QComboBox*>(QStringLiteral("cmbExampleType"));
  // One screenshot per entry in the example combo, numbered from 1: index 0 gives
  // step2-example-1.png, index 2 gives step2-example-3.png.
  for (int i = 0; i < examples->count(); ++i) {
    examples->setCurrentIndex(i);
    editor->findChild<QPushButton*>(QStringLiteral("cmdShowExample"))->click();
    ok &= Save(window, folder, QStringLiteral("step2-example-%1").arg(i + 1));
  }
  window.hide();

  DiscountDialog discount(ui, numbers);
  // The second row leaves its middle field empty.
  discount.SetRows({DiscountRow{"1", "3", "10"}, DiscountRow{"5", "", "-1"}});
  ok &= Save(discount, folder, QStringLiteral("dialog-AddQtyDiscount"));

  valueDialog.SetFields({"Red", "B631a", "+2", "5"});
  // The fields are filled before PrepareFor is called.
  valueDialog.PrepareFor(QStringLiteral("Drop Down List"));
  {
    // The AddNextOffer accepts every input and lives only for this block, so it is gone before the
    // options dialog is built.
    const AddNextOffer addNext(valueDialog, [](const OptionValueInput&) { return true; });
    valueDialog.findChild<QPushButton*>(QStringLiteral("btnAddNext"))->setVisible(true);  // as Run() shows it
    ok &= Save(valueDialog, folder, QStringLiteral("dialog-frmAddOption"));
  }

  (void)SaveOptionSet(store, "T-shirt sizes", {"Size", "S;M;L;XL:price=+2;XXL:price=+3", "Drop Down List"});
  (void)SaveOptionSet(store, "T-shirt colours", {"Colour", "Red;Navy;White;Black", "Radio Buttons"});
  // Built after the two option sets are stored, so the dialog reads them from the store.
  OptionsDialog options(store, settings, ui, QStringLiteral("FrontPage"));
  ok &= Save(options, folder, QStringLiteral("dialog-frmOptions"));

  // Message boxes keep their own lines: the longest sets the width.
  MessageDialog help(MessageIcon::Information, QStringLiteral("Vendix Form Wizard"), OptionsDialog::HelpText(3),
                     {Answer::Ok}, Answer::Ok);
  ok &= Save(help, folder, QStringLiteral("box-formatting-help"));
  MessageDialog firstRun(MessageIcon::None, QStringLiteral("Vendix Form Wizard"),
                         QString::fromStdString(FirstRunMessage("FrontPage")), {Answer::Ok}, Answer::Ok);
  ok &= Save(firstRun, folder, QStringLiteral("box-first-run"));
  MessageDialog discard(MessageIcon::Question, QStringLiteral("Vendix Form Wizard"), QStringLiteral("Discard the changes?"),
                        {Answer::Yes, Answer::No}, Answer::No);
  ok &= Save(discard, folder, QStringLiteral("box-discard"));
  // Exits 0 only when every Save returned true.
  return ok ? 0 : 1;
}
