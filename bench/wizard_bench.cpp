// The wizard window's speed: a whole launch over a 1 MB page (window loaded, product read back,
// window shown), and the rebuilds that follow a keystroke. QApplication start-up is not included.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/beside_baseline.h"
#include "generate/form_options.h"
#include "generate/product_forms.h"
#include "model/option_editing.h"
#include "model/option_type.h"
#include "settings/memory_store_io.h"
#include "settings/settings_keys.h"
#include "wizard/form_wizard.h"
#include "wizard/option_editor.h"
#include "wizard/option_value_dialog.h"
#include "wizard/testing/recording_interaction.h"
#include "wizard/wizard_command.h"

namespace {

using namespace vendix;

// Holds an in-memory settings store seeded with a client code and FirstLoad, plus the settings,
// interaction recorder and number formats the wizard takes. `io` is declared before `store`
// because members are built in declaration order, and store's initializer calls io.services().
struct Services {
  Services() {
    (void)store.WriteSetting(kSettingsApplication, kMainSection, "ClientCode", "test");
    (void)store.WriteSetting(kSettingsApplication, kMainSection, "FirstLoad", "1");
  }
  MemoryStoreServices io;
  SettingsStore store{"/cfg/Vendix.ini", "Vendix", io.services()};
  CurrentSettings settings;
  wizard::testing::RecordingInteraction ui;
  UsMoneyFormat money;
  PlainNumberTest numbers;
};

// A 1 MB page with a product form in the middle; the cursor inside it.
std::filesystem::path MegabytePage() {
  // The fixed name means two runs at once would share one file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vendix-wizard-bench.html";
  WizardModel model;
  model.fields.Item = "Blue Mug";
  model.fields.Price = "12.95";
  FormOptions options;
  options.clientCode = "test";
  // The form written into the page below is model.fields.HTMLCode as it stands after this step-2
  // call.
  ProcessStep(model, 2, options, UsMoneyFormat());
  // Filler grows until it reaches at least 512 KiB, and it is written twice around the form, so
  // the page is just over 1 MB with the form in the middle.
  std::string filler;
  while (filler.size() < 512 * 1024) filler += "<p>Our mugs are made of clay from the hills behind the shop.</p>\r\n";
  // Binary mode keeps the \r\n line ends exactly as written.
  std::ofstream(file, std::ios::binary) << "<html><body>\r\n" << filler << model.fields.HTMLCode << filler
                                        << "</body></html>\r\n";
  return file;
}

// The page is built and read once, untimed. `at` is the byte offset of `name="Item"` as text,
// passed as the cursor position, so the wizard opens on the form's product.
void BM_LaunchOnMegabytePage(benchmark::State& state) {
  const std::filesystem::path page = MegabytePage();
  std::ifstream stream(page, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(stream), {}};
  const std::string at = std::to_string(bytes.find("name=\"Item\""));
  for (auto _ : state) {
    Services s;
    bool readBack = false;
    // The recorder hands the wizard's dialog to this handler instead of running it. It shows the
    // dialog, checks that the Item box came back as "Blue Mug", and rejects the dialog so the
    // command returns.
    s.ui.dialogHandlers.push_back([&readBack](QDialog& window) {
      window.show();
      readBack = window.findChild<QLineEdit*>(QStringLiteral("Item"))->text() == QStringLiteral("Blue Mug");
      window.done(QDialog::Rejected);
      return QDialog::Rejected;
    });
    std::ostringstream err;
    // Each iteration times the whole command, the new Services included.
    wizard::RunWizardCommand({page, at}, s.store, s.ui, err);
    if (!readBack) state.SkipWithError("the product was not read back");
  }
  std::filesystem::remove(page);
}
BENCHMARK(BM_LaunchOnMegabytePage)->Unit(benchmark::kMillisecond);

// The window is built and shown once, with the second option tab open. Each iteration times only
// setText on the view-cart text box.
void BM_ViewCartAfterKeystroke(benchmark::State& state) {
  Services s;
  wizard::FormWizard window(QStringLiteral("FrontPage"), {s.store, s.settings, s.ui, s.money, s.numbers, {}});
  window.show();
  window.findChild<QTabWidget*>(QStringLiteral("SSOptionTab"))->setCurrentIndex(1);
  QLineEdit* text = window.findChild<QLineEdit*>(QStringLiteral("bwViewItemText"));
  const QString texts[] = {QStringLiteral("View Cart"), QStringLiteral("View Cart!")};
  int i = 0;
  // `++i % 2` alternates between the two texts, starting with "View Cart!", so every setText is a
  // real change.
  for (auto _ : state) text->setText(texts[++i % 2]);
  window.done(QDialog::Rejected);
}
BENCHMARK(BM_ViewCartAfterKeystroke)->Unit(benchmark::kMicrosecond);

// Twenty drop-down options with three values each make the generated form larger. Each iteration
// changes the price, then moves from tab 1 to tab 2, entering step three again.
void BM_StepThreeWithTwentyOptions(benchmark::State& state) {
  Services s;
  wizard::FormWizard window(QStringLiteral("FrontPage"), {s.store, s.settings, s.ui, s.money, s.numbers, {}});
  WizardModel& model = window.model();
  for (int n = 1; n <= 20; ++n) {
    OptionTypeClass option;
    option.OptionType = "Drop Down List";
    option.OptionName = "Option " + std::to_string(n);
    option.OptionValue = "Small:price=+1;Medium:price=+2;Large:price=+3,partno=L" + std::to_string(n);
    model.colOptions->push_back(option);
  }
  window.show();
  QLineEdit* price = window.findChild<QLineEdit*>(QStringLiteral("Price"));
  window.findChild<QLineEdit*>(QStringLiteral("Item"))->setText(QStringLiteral("Mug"));
  auto* steps = window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"));
  const QString prices[] = {QStringLiteral("12.95"), QStringLiteral("12.96")};
  int i = 0;
  for (auto _ : state) {
    // The price alternates between 12.96 and 12.95, so the model changes on every pass.
    price->setText(prices[++i % 2]);
    steps->setCurrentIndex(1);
    steps->setCurrentIndex(2);
  }
  window.done(QDialog::Rejected);
}
BENCHMARK(BM_StepThreeWithTwentyOptions)->Unit(benchmark::kMicrosecond);

// "Paste Values" of 20 spreadsheet rows into a new option of the window, then step 3 (the form
// generated); the baseline, timed in the same iterations, enters step 3 again with the values in
// place.
void BM_PasteValuesInWindowAndGenerate(benchmark::State& state) {
  Services s;
  wizard::FormWizard window(QStringLiteral("FrontPage"), {s.store, s.settings, s.ui, s.money, s.numbers, {}});
  wizard::OptionValueDialog valueDialog(s.ui, s.numbers, &window);
  auto* editor = new wizard::OptionEditor(window.model(), s.ui, valueDialog, window.wizardTitle());
  window.setOptionEditor(editor);
  window.show();
  window.findChild<QLineEdit*>(QStringLiteral("Item"))->setText(QStringLiteral("T-shirt"));
  window.findChild<QLineEdit*>(QStringLiteral("Price"))->setText(QStringLiteral("15"));
  auto* steps = window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"));
  auto* names = window.findChild<QListWidget*>(QStringLiteral("OptionList"));
  auto* paste = window.findChild<QPushButton*>(QStringLiteral("cmdPasteValues"));
  // A header row and 20 tab-separated rows with \r\n line ends; for example, i = 3 gives "Size
  // 3\t+3.50\tSZ-3\t0.2".
  QString pasted = QStringLiteral("Value\tPrice\tPart No\tWeight\r\n");
  for (int i = 0; i < 20; ++i) pasted += QStringLiteral("Size %1\t+%1.50\tSZ-%1\t0.2\r\n").arg(i);
  QApplication::clipboard()->setText(pasted);
  bench::BesideBaseline timing;
  for (auto _ : state) {
    steps->setCurrentIndex(1);
    *window.model().colOptions = {{"Sizes", "", "Drop Down List"}};
    editor->Reload();
    names->setCurrentRow(0);
    const auto start = std::chrono::steady_clock::now();
    paste->click();
    steps->setCurrentIndex(2);
    const auto middle = std::chrono::steady_clock::now();
    // The return to step 1 falls between `middle` and `again`, so it is untimed.
    steps->setCurrentIndex(1);
    const auto again = std::chrono::steady_clock::now();
    steps->setCurrentIndex(2);
    const auto end = std::chrono::steady_clock::now();
    // All 20 values must have been taken; any fewer means a row was refused.
    if (ValueEntries(window.model().colOptions->front().OptionValue).size() != 20)
      state.SkipWithError("a pasted value was refused");
    // The first span is the paste plus step 3; the second is step 3 alone with the values already
    // in place.
    timing.Add(state, start, middle, again, end);
  }
  timing.Report(state);
  state.SetLabel("20 values pasted in the window, then step 3; under 50 ms wanted");
  window.done(QDialog::Rejected);
}
BENCHMARK(BM_PasteValuesInWindowAndGenerate)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
