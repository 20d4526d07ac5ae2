#include "apps/vndfpwizard/vndfp_connection.h"

#include <QPointer>
#include <QWidget>

#include "preview/preview_loader.h"
#include "settings/posix_store_io.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "wizard/user_interaction.h"
#include "wizard/wizard_launcher.h"

namespace {

constexpr int kStyleCaption = 2;
constexpr int kFaceVendixWizard = 1187;
constexpr char kWizardShortcut[] = "Ctrl+Shift+W";

}  // namespace

VndFPConnection::VndFPConnection(vendix::Host& host, const vendix::editor::AddInContext& context)
    : QObject(context.mainWindow) {
  setObjectName(QStringLiteral("VndFPConnection"));
  Attach(host, context);
}

VndFPConnection::~VndFPConnection() = default;

void VndFPConnection::Attach(vendix::Host& host, const vendix::editor::AddInContext& context) {
  host_ = &host;
  context_ = context;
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
  if (builtOn_ == &host) return;
  builtOn_ = &host;
  CreateVendixMenu();
  NewToolbar();
  NewToolbarItems();
}

void VndFPConnection::SetClickHandler(vendix::CommandBarHandle button) {
  // The host keeps the handler; the connection may be gone by the time it runs.
  host_->SetClickHandler(button, [connection = QPointer<VndFPConnection>(this)] {
    if (connection) connection->OnClick();
  });
}

void VndFPConnection::CreateVendixMenu() {
  const vendix::CommandBarHandle popup = host_->AddMenuPopup("Vendix", true);
  vendix::ButtonLook look;
  look.caption = "Vendix Product Wizard";
  look.tooltip = "Vendix Product Wizard";
  look.style = kStyleCaption;
  look.shortcut = kWizardShortcut;
  ctlVendix = host_->AddButton(popup, look, false);
  SetClickHandler(*ctlVendix);
}

void VndFPConnection::NewToolbar() {
  // One "Vendix" toolbar, however often the add-in connects.
  if (host_->FindToolbar("Vendix")) return;
  const vendix::CommandBarHandle toolbar = host_->AddToolbar("Vendix", true);
  host_->SetToolbarVisible(toolbar, true);
}

void VndFPConnection::NewToolbarItems() {
  const std::optional<vendix::CommandBarHandle> toolbar = host_->FindToolbar("Vendix");
  if (!toolbar) return;
  host_->SetToolbarVisible(*toolbar, true);
  vendix::ButtonLook look;
  look.caption = "Vendix Form Wizard";
  look.faceId = kFaceVendixWizard;
  look.width = 80;
  oButton = host_->AddButton(*toolbar, look, true);
  SetClickHandler(*oButton);
}

void VndFPConnection::OnClick() {
  if (!host_ || !store_) return;
  vendix::wizard::LaunchHooks hooks;
  hooks.pageChanged = context_.pageChanged;
  hooks.makeCodePreview = [] { return vendix::preview::MakeCodePreview(); };
  if (context_.pageFolder) hooks.pageFolder = context_.pageFolder();
  vendix::wizard::LaunchFromClick(
      {*host_, page_, *store_, *context_.ui, context_.hostName, context_.mainWindow, std::move(hooks)});
}
