#pragma once
// The Vendix add-in: the "Vendix" menu and toolbar in the page editor, whose buttons read the
// product form at the cursor and run the wizard over the page.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "apps/vendix-editor/addin_interface.h"
#include "host/page_state.h"

namespace vendix {
class SettingsStore;
class PosixStoreServices;
}  // namespace vendix

class VndFPFormWizard final : public QObject, public vendix::editor::EditorAddIn {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VENDIX_EDITOR_ADDIN_IID FILE "vndfpwizard.json")
  Q_INTERFACES(vendix::editor::EditorAddIn)

 public:
  VndFPFormWizard();
  ~VndFPFormWizard() override;

  bool OnConnection(vendix::Host& host, const vendix::editor::AddInContext& context, QString* errorString) override;
  void OnDisconnection() override;
  void OnAddInsUpdate() override {}
  void OnStartupComplete() override {}
  void OnBeginShutdown() override {}

  /// The "Vendix" popup at the end of the menu bar with "Vendix Product Wizard".
  void CreateVendixMenu();
  /// The "Vendix" toolbar, shown.
  void NewToolbar();
  /// "Vendix Form Wizard" on the toolbar.
  void NewToolbarItems();

  /// The menu button and the toolbar button, once connected.
  std::optional<vendix::CommandBarHandle> ctlVendix;
  std::optional<vendix::CommandBarHandle> toolbarButton() const { return oButton_; }
  /// What the latest reading left for the insertions; kept while the add-in is loaded.
  const vendix::PageState& pageState() const { return page_; }

 private:
  /// A click on either button: reads the form at the cursor and runs the wizard.
  void OnClick();

  vendix::Host* host_ = nullptr;
  QPointer<QWidget> window_;  // the editor window the commands were added to
  vendix::editor::AddInContext context_;
  std::optional<vendix::CommandBarHandle> oButton_;
  vendix::PageState page_;
  std::unique_ptr<vendix::PosixStoreServices> io_;
  std::unique_ptr<vendix::SettingsStore> store_;
};
