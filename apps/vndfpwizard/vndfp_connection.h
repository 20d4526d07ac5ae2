#pragma once
// One editor window served by the Vendix add-in: its host, its "Vendix" menu and toolbar buttons,
// and what launches over its page keep (the reading's state, the settings store). It is a child of
// the window, so it goes with it, and the buttons' click handlers only reach it while it lives.
#include <QObject>
#include <memory>
#include <optional>

#include "editor/addin_interface.h"
#include "host/page_state.h"

namespace vendix {
class SettingsStore;
class PosixStoreServices;
}  // namespace vendix

class VndFPConnection final : public QObject {
  Q_OBJECT
 public:
  /// Serves `host`; `context.mainWindow` becomes the parent and must be set.
  VndFPConnection(vendix::Host& host, const vendix::editor::AddInContext& context);
  ~VndFPConnection() override;

  /// Serves `host` again after a disconnection; the menu and toolbar are added only when they are
  /// not there yet.
  void Attach(vendix::Host& host, const vendix::editor::AddInContext& context);
  /// The host no longer serves the add-in: clicks do nothing until it is attached again.
  void Detach() { host_ = nullptr; }
  vendix::Host* host() const { return host_; }

  /// The "Vendix" popup at the end of the menu bar with "Vendix Product Wizard".
  void CreateVendixMenu();
  /// The "Vendix" toolbar, shown.
  void NewToolbar();
  /// "Vendix Form Wizard" on the toolbar.
  void NewToolbarItems();

  /// The menu button and the toolbar button, once added.
  std::optional<vendix::CommandBarHandle> ctlVendix;
  std::optional<vendix::CommandBarHandle> oButton;
  /// "Add Product" in the menu (with its key) and on the toolbar; the menu's commands on the
  /// product form at the cursor. Added only when the editor serves them.
  std::optional<vendix::CommandBarHandle> ctlAddProduct;
  std::optional<vendix::CommandBarHandle> oAddProduct;
  std::optional<vendix::CommandBarHandle> ctlRemoveProduct;
  std::optional<vendix::CommandBarHandle> ctlMoveUp;
  std::optional<vendix::CommandBarHandle> ctlMoveDown;
  /// What the latest reading of this window's page left for the insertions.
  const vendix::PageState& pageState() const { return page_; }

 private:
  /// A click on either button: reads the form at the cursor and runs the wizard.
  void OnClick();
  void SetClickHandler(vendix::CommandBarHandle button);
  /// Add Product: the wizard for a new product at the place chosen in the preview, else after the
  /// page's last product form.
  void OnAddProduct();
  vendix::CommandBarHandle AddProductButton(vendix::CommandBarHandle bar, const vendix::ButtonLook& look);
  vendix::CommandBarHandle AddFormCommand(vendix::CommandBarHandle popup, const char* caption, const char* tooltip,
                                          vendix::editor::FormCommand command);

  vendix::Host* host_ = nullptr;
  vendix::Host* builtOn_ = nullptr;  // the host that holds this connection's menu and toolbar
  vendix::editor::AddInContext context_;
  vendix::PageState page_;
  std::unique_ptr<vendix::PosixStoreServices> io_;
  std::unique_ptr<vendix::SettingsStore> store_;
};
