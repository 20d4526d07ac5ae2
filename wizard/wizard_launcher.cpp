#include "wizard/wizard_launcher.h"

#include <QClipboard>
#include <QGuiApplication>

#include "host/form_reader.h"
#include "host/form_rewrite.h"
#include "host/host_messages.h"
#include "host/page_cart.h"
#include "host/page_insert.h"
#include "platform/qt_locale.h"
#include "settings/launch_settings.h"
#include "settings/options_logic.h"
#include "text/line_ends.h"
#include "wizard/form_utilities.h"
#include "wizard/form_wizard.h"
#include "wizard/launch_dialogs.h"
#include "wizard/options_dialog.h"

namespace vendix::wizard {

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The page operations' messages shown in message boxes.
class BoxMessages final : public UserMessages {
 public:
  explicit BoxMessages(UserInteraction& ui) : ui_(ui) {}
  void Show(std::string_view title, std::string_view text) override {
    ui_.showMessage(FromUtf8(title), FromUtf8(text), MessageIcon::None);
  }

 private:
  UserInteraction& ui_;
};

struct Page {
  Host& host;
  PageState& state;
  PageEncoding encoding;
};

// The parts of a launch shared by a page and the clipboard.
void RunLaunch(Page* page, SettingsStore& store, UserInteraction& ui, const QString& hostName, QWidget* parent,
               const LaunchHooks& hooks) {
  const QtMoneyFormat systemMoney;
  const QtNumberTest systemNumbers;
  BoxMessages messages(ui);
  CurrentSettings settings = ReadCurrentSettings(store);
  bool inserted = false;

  WizardServices services{store, settings, ui, hooks.money ? *hooks.money : systemMoney,
                          hooks.numbers ? *hooks.numbers : systemNumbers, {}};
  services.insert = [&](InsertButton button, const std::string& text) {
    if (page) {
      // This runs in the Insert button's slot, inside the window's event loop: a failure of the
      // page is caught here and ends the insertion only.
      try {
        const InsertButtonResult result =
            OnInsertButton(button, EncodePageText(text, page->encoding), settings.RetainItem != 0, page->host,
                           page->state, messages, hostName.toStdString());
        if (result.inserted) {
          inserted = true;
          if (hooks.pageChanged) hooks.pageChanged();
        }
        return result;
      } catch (const std::exception& error) {
        ui.showMessage(FromUtf8(kApplicationTitle),
                       QStringLiteral("The HTML could not be put into the page:\n%1").arg(FromUtf8(error.what())),
                       MessageIcon::Error);
        return InsertButtonResult{false, settings.RetainItem == 0};
      }
    }
    InsertButtonResult result;
    if (button == InsertButton::HTMLCode && HoldsRequiredFieldMessage(text)) {
      messages.Show(kApplicationTitle, text);
      return result;
    }
    // The generators write CR LF; the programs pasted into here expect LF.
    QGuiApplication::clipboard()->setText(QString::fromStdString(WithLineEnds(text, LineEnd::Lf)));
    ui.showMessage(FromUtf8(kApplicationTitle), QStringLiteral("The HTML is on the clipboard: paste it into your page."),
                   MessageIcon::Information);
    result.inserted = true;
    result.closeWizard = settings.RetainItem == 0;
    return result;
  };
  FormWizard window(hostName, services, parent);
  // Declared after the window: the dialogs are unloaded first when the launch ends.
  LaunchDialogs dialogs(window, store, settings, ui, services.numbers);

  ReadResult read;
  std::vector<FormAction> pageCarts;
  if (page) {
    if (page->host.HasActiveDocument())
      pageCarts = PageCarts(DecodePageText(page->host.BodyHTML(), page->encoding));
    read = ReadProductForm(page->host, page->state, window.model(), messages, hostName.toStdString(), page->encoding);
    window.replaceReadFormPostingTo(ReadFormCart(page->state, page->encoding));
    window.showModelFields();
    // The reader writes a multiple-item form's choice into the options dialog, loading it.
    if (read.switchToMultiItem && !hooks.runOptionsDialog) dialogs.options().SelectMultipleItems();
  }

  const auto runOptionsDialog = [&] {
    if (hooks.runOptionsDialog) {
      hooks.runOptionsDialog(settings);
      return;
    }
    dialogs.options().Run();
  };
  // A page with cart forms knows the shop's cart: the first setup starts from it.
  if (!pageCarts.empty() && !hooks.runOptionsDialog && IsFirstRun(store))
    dialogs.options().SuggestCart(pageCarts.front().clientCode, pageCarts.front().cgiDir);
  FirstRunCallbacks firstRun;
  firstRun.showMessage = [&](const std::string& text) {
    ui.showMessage(FromUtf8(kApplicationTitle), FromUtf8(text), MessageIcon::None);
  };
  firstRun.runOptionsDialog = runOptionsDialog;
  ReportStoreFailure(RunFirstRunFlow(store, hostName.toStdString(), settings, firstRun), ui);

  dialogs.load();
  // A multiple-item form read back is written back as one, for this launch only.
  if (read.switchToMultiItem) settings.MultiItemChoice = 1;

  window.loadSettings();
  window.offerPageCarts(std::move(pageCarts));
  dialogs.attach();
  window.showOptionsDialog = runOptionsDialog;
  if (hooks.makeCodePreview) window.setCodePreview(hooks.makeCodePreview(), hooks.pageFolder);
  if (hooks.prepareWindow) hooks.prepareWindow(window, settings);
  ui.execDialog(window);

  if (page && !inserted) RemoveMarker(page->host, page->state);
}

}  // namespace

void LaunchFromClick(const LaunchRequest& request) {
  Page page{request.host, request.page, request.encoding};
  RunLaunch(&page, request.store, request.ui, request.hostName, request.parent, request.hooks);
}

void LaunchOnClipboard(SettingsStore& store, UserInteraction& ui, const LaunchHooks& hooks, QWidget* parent) {
  RunLaunch(nullptr, store, ui, QString::fromLatin1(kClipboardHostName), parent, hooks);
}

}  // namespace vendix::wizard
