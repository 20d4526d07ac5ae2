/*
 * Implements the editor add-in as a single object that puts the Vendix menu and toolbar into the
 * editor and runs the wizard from their buttons. OnConnection rejects a context without a ui. It
 * then records the host, window and context, keeps or rebuilds the settings store, and builds the
 * menu and toolbar unless this same host and window already have them. Both buttons call OnClick,
 * which hands the host, page state, store and ui to LaunchFromClick. OnDisconnection leaves
 * everything in place.
 */
#include "apps/vndfpwizard/vndfpwizard.h"

#include "preview/web_page_preview.h"
#include "settings/posix_store_io.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "wizard/user_interaction.h"
#include "wizard/wizard_launcher.h"

namespace {

constexpr int kStyleCaption = 2;
constexpr int kFaceVendixWizard = 1187;

}  // namespace

VndFPFormWizard::VndFPFormWizard() = default;
VndFPFormWizard::~VndFPFormWizard() = default;

bool VndFPFormWizard::OnConnection(vendix::Host& host, const vendix::editor::AddInContext& context,
                                   QString* errorString) {
  // The ui is required up front because both settings warnings and the wizard launch go through
  // it.
  if (!context.ui) {
    if (errorString) *errorString = QStringLiteral("the editor gave no way to talk to the user");
    return false;
  }
  // Connected again to the same editor window: its menu and toolbar are still there.
  const bool built = host_ == &host && window_ && window_ == context.mainWindow && ctlVendix && oButton_;
  host_ = &host;
  window_ = context.mainWindow;
  context_ = context;
  // The store is rebuilt only when missing or when the settings file changed, and io_ is renewed
  // first because the store takes its services.
  if (!store_ || store_->file() != context.settingsFile) {
    io_ = std::make_unique<vendix::PosixStoreServices>();
    vendix::wizard::UserInteraction* ui = context.ui;
    store_ = std::make_unique<vendix::SettingsStore>(
        context.settingsFile, std::string(vendix::kSettingsApplication), io_->services(),
        [ui](const vendix::SettingsWarning& warning) {
          ui->showMessage(QStringLiteral("Vendix Form Wizard"), QString::fromStdString(vendix::FormatWarning(warning)),
                          vendix::wizard::MessageIcon::Warning);
        });
  }
  if (!built) {
    CreateVendixMenu();
    NewToolbar();
    NewToolbarItems();
  }
  return true;
}

void VndFPFormWizard::OnDisconnection() {
  // The menu and the toolbar stay until the editor ends.
}

void VndFPFormWizard::CreateVendixMenu() {
  const vendix::CommandBarHandle popup = host_->AddMenuPopup("Vendix", true);
  vendix::ButtonLook look;
  look.caption = "Vendix Product Wizard";
  look.tooltip = "Vendix Product Wizard";
  look.style = kStyleCaption;
  ctlVendix = host_->AddButton(popup, look, false);
  host_->SetClickHandler(*ctlVendix, [this] { OnClick(); });
}

void VndFPFormWizard::NewToolbar() {
  // One "Vendix" toolbar, however often the add-in connects.
  if (host_->FindToolbar("Vendix")) return;
  const vendix::CommandBarHandle toolbar = host_->AddToolbar("Vendix", true);
  host_->SetToolbarVisible(toolbar, true);
}

void VndFPFormWizard::NewToolbarItems() {
  const std::optional<vendix::CommandBarHandle> toolbar = host_->FindToolbar("Vendix");
  if (!toolbar) return;
  host_->SetToolbarVisible(*toolbar, true);
  vendix::ButtonLook look;
  look.caption = "Vendix Form Wizard";
  look.faceId = kFaceVendixWizard;
  look.width = 80;
  oButton_ = host_->AddButton(*toolbar, look, true);
  host_->SetClickHandler(*oButton_, [this] { OnClick(); });
}

void VndFPFormWizard::OnClick() {
  if (!host_ || !store_) return;
  vendix::wizard::LaunchHooks hooks;
  // The preview factory is assigned directly. The hooks are then copied into the launch request.
  hooks.makeCodePreview = vendix::preview::MakeCodePreview;
  if (context_.pageFolder) hooks.pageFolder = context_.pageFolder();
  vendix::wizard::LaunchFromClick({*host_, page_, *store_, *context_.ui, context_.hostName, context_.mainWindow, hooks});
}
