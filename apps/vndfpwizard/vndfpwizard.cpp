#include "apps/vndfpwizard/vndfpwizard.h"

#include <QWidget>
#include <algorithm>

#include "apps/vndfpwizard/vndfp_connection.h"

VndFPFormWizard::VndFPFormWizard() = default;
VndFPFormWizard::~VndFPFormWizard() = default;

bool VndFPFormWizard::OnConnection(vendix::Host& host, const vendix::editor::AddInContext& context,
                                   QString* errorString) {
  if (!context.ui || !context.mainWindow) {
    if (errorString) *errorString = QStringLiteral("the editor gave no window or no way to talk to the user");
    return false;
  }
  std::erase_if(connections_, [](const QPointer<VndFPConnection>& c) { return c.isNull(); });
  // Connected again to the same window: its connection still holds the menu and the toolbar.
  if (VndFPConnection* existing = connectionFor(context.mainWindow)) {
    existing->Attach(host, context);
    return true;
  }
  connections_.emplace_back(new VndFPConnection(host, context));  // owned by context.mainWindow
  return true;
}

void VndFPFormWizard::OnDisconnection(vendix::Host& host) {
  // The menu and the toolbar stay until the window goes; only the link to the host is cut.
  for (const QPointer<VndFPConnection>& connection : connections_)
    if (connection && connection->host() == &host) connection->Detach();
}

VndFPConnection* VndFPFormWizard::connectionFor(const QWidget* window) const {
  const auto found = std::find_if(connections_.begin(), connections_.end(), [window](const QPointer<VndFPConnection>& c) {
    return c && c->parent() == window;
  });
  return found == connections_.end() ? nullptr : found->data();
}
