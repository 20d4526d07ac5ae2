#pragma once
// The Vendix add-in: the "Vendix" menu and toolbar in every window of the page editor, whose
// buttons read the product form at the cursor and run the wizard over that window's page.
#include <QObject>
#include <QPointer>
#include <vector>

#include "editor/addin_interface.h"

class QWidget;
class VndFPConnection;

class VndFPFormWizard final : public QObject, public vendix::editor::EditorAddIn {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VENDIX_EDITOR_ADDIN_IID FILE "vndfpwizard.json")
  Q_INTERFACES(vendix::editor::EditorAddIn)

 public:
  VndFPFormWizard();
  ~VndFPFormWizard() override;

  bool OnConnection(vendix::Host& host, const vendix::editor::AddInContext& context, QString* errorString) override;
  void OnDisconnection(vendix::Host& host) override;
  void OnAddInsUpdate() override {}
  void OnStartupComplete() override {}
  void OnBeginShutdown() override {}

  /// The connection serving `window`; null when there is none.
  VndFPConnection* connectionFor(const QWidget* window) const;

 private:
  // Owned by their windows; a closed window's entry turns null.
  std::vector<QPointer<VndFPConnection>> connections_;
};
