/*
 * Builds and serves the Vendix menu and toolbar for one editor window and launches the form wizard
 * from their buttons. The constructor parents the connection to the context's main window and
 * calls Attach. Attach records the host and context, keeps or rebuilds the settings store, and
 * adds the menu and toolbar the first time it sees a host. Every click handler and enable
 * predicate holds a QPointer, so once the connection is destroyed they do nothing. Each launch
 * passes the host, this connection's page_, the settings store and the context's ui to
 * LaunchFromClick.
 */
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
constexpr char kAddProductShortcut[] = "Ctrl+Shift+N";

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
  // The store is kept across re-attachments and rebuilt only when there is none yet or the context
  // names a different settings file. io_ is replaced first because the new store is given
  // io_->services().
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
  // Menu and toolbar are built once per host. For example, Attach(A) builds them, Detach then
  // Attach(A) returns here, and a later Attach(B) builds them again on B. host_ must already be
  // set because the three builders below call through it.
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
  // The Add Product item and the form commands need both editor callbacks. The toolbar's Add
  // Product checks only placeNewProduct.
  if (!context_.placeNewProduct || !context_.runFormCommand) return;
  vendix::ButtonLook add;
  add.caption = "&Add Product";
  add.tooltip = "Add Product: the wizard for a new product where the preview shows it goes";
  add.style = kStyleCaption;
  add.shortcut = kAddProductShortcut;
  ctlAddProduct = AddProductButton(popup, add);
  using vendix::editor::FormCommand;
  ctlRemoveProduct = AddFormCommand(popup, "&Remove Product",
                                    "Removes the product form at the cursor (Ctrl+Z brings it back)",
                                    FormCommand::Remove);
  ctlMoveUp = AddFormCommand(popup, "Move Product &Up",
                             "Moves the product form at the cursor above the product or block before it",
                             FormCommand::MoveUp);
  ctlMoveDown = AddFormCommand(popup, "Move Product &Down",
                               "Moves the product form at the cursor below the product or block after it",
                               FormCommand::MoveDown);
}

vendix::CommandBarHandle VndFPConnection::AddProductButton(vendix::CommandBarHandle bar,
                                                           const vendix::ButtonLook& look) {
  const vendix::CommandBarHandle button = host_->AddButton(bar, look, false);
  host_->SetClickHandler(button, [connection = QPointer<VndFPConnection>(this)] {
    if (connection) connection->OnAddProduct();
  });
  // The button is enabled only while the connection lives, is attached and the host has an active
  // document.
  if (context_.enableWhen)
    context_.enableWhen(button, [connection = QPointer<VndFPConnection>(this)] {
      return connection && connection->host_ && connection->host_->HasActiveDocument();
    });
  return button;
}

vendix::CommandBarHandle VndFPConnection::AddFormCommand(vendix::CommandBarHandle popup, const char* caption,
                                                         const char* tooltip, vendix::editor::FormCommand command) {
  vendix::ButtonLook look;
  look.caption = caption;
  look.tooltip = tooltip;
  look.style = kStyleCaption;
  const vendix::CommandBarHandle button = host_->AddButton(popup, look, false);
  host_->SetClickHandler(button, [connection = QPointer<VndFPConnection>(this), command] {
    // runFormCommand is checked again at click time because a later Attach may replace context_.
    if (connection && connection->host_ && connection->context_.runFormCommand)
      connection->context_.runFormCommand(command);
  });
  // No predicate is registered unless the editor supplies both enableWhen and formCommandApplies.
  if (context_.enableWhen && context_.formCommandApplies)
    context_.enableWhen(button, [connection = QPointer<VndFPConnection>(this), command] {
      return connection && connection->host_ && connection->context_.formCommandApplies &&
             connection->context_.formCommandApplies(command);
    });
  return button;
}

void VndFPConnection::NewToolbar() {
  // One "Vendix" toolbar, however often the add-in connects.
  if (host_->FindToolbar("Vendix")) return;
  const vendix::CommandBarHandle toolbar = host_->AddToolbar("Vendix", true);
  host_->SetToolbarVisible(toolbar, true);
}

void VndFPConnection::NewToolbarItems() {
  // The toolbar is looked up by name, so items are added whether NewToolbar created it or it
  // already existed. If it is absent, no items are added.
  const std::optional<vendix::CommandBarHandle> toolbar = host_->FindToolbar("Vendix");
  if (!toolbar) return;
  host_->SetToolbarVisible(*toolbar, true);
  vendix::ButtonLook look;
  look.caption = "Vendix Form Wizard";
  look.faceId = kFaceVendixWizard;
  look.width = 80;
  oButton = host_->AddButton(*toolbar, look, true);
  SetClickHandler(*oButton);
  if (!context_.placeNewProduct) return;
  vendix::ButtonLook add;
  add.caption = "Add Product";
  add.tooltip = "Add Product (Ctrl+Shift+N): the wizard for a new product where the preview shows it goes";
  add.style = kStyleCaption;
  oAddProduct = AddProductButton(*toolbar, add);
}

void VndFPConnection::OnAddProduct() {
  // The wizard runs only when the editor placed the new product. A false return from
  // placeNewProduct ends it here.
  if (!host_ || !context_.placeNewProduct || !context_.placeNewProduct()) return;  // no page
  OnClick();
}

void VndFPConnection::OnClick() {
  // A detached connection has a null host_, so clicks are ignored until Attach runs again.
  if (!host_ || !store_) return;
  vendix::wizard::LaunchHooks hooks;
  hooks.pageChanged = context_.pageChanged;
  hooks.makeCodePreview = [] { return vendix::preview::MakeCodePreview(); };
  // The page folder is read at each click, not at attach time, so it follows the page currently
  // open.
  if (context_.pageFolder) hooks.pageFolder = context_.pageFolder();
  // The hooks are moved into the launch request. page_ goes with every launch, which keeps the
  // state read from this window's page with this connection, where pageState() exposes it.
  vendix::wizard::LaunchFromClick(
      {*host_, page_, *store_, *context_.ui, context_.hostName, context_.mainWindow, std::move(hooks)});
}
