#pragma once
// The editor's add-ins: registered in the editor's settings (friendly name, description, load
// behaviour), found as Qt plugins in the add-in folders or built in, and connected at start-up.
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

#include "editor/addin_interface.h"

class QSettings;

namespace vendix::editor {

/// Load behaviour 3: loaded and connected when the editor starts.
inline constexpr int kLoadAtStartup = 3;

struct AddInRegistration {
  QString progId;  ///< "Library.Class", the key of the registration
  QString friendlyName;
  QString description;
  int loadBehavior = 0;
  bool commandLineSafe = false;
};

/// The registrations kept in `settings`, in key order.
std::vector<AddInRegistration> ReadRegistrations(QSettings& settings);
void WriteRegistration(QSettings& settings, const AddInRegistration& registration);
/// The registration an add-in plugin declares in its metadata; an empty ProgId when it has none.
AddInRegistration RegistrationFromMetadata(const QJsonObject& pluginMetadata);

class AddInManager {
 public:
  AddInManager(Host& host, AddInContext context, QSettings& settings, QStringList folders);
  ~AddInManager();
  AddInManager(const AddInManager&) = delete;
  AddInManager& operator=(const AddInManager&) = delete;

  /// Registers the add-ins found that are not registered yet, then connects every registered
  /// add-in with load behaviour 3. Returns one line for each add-in that could not be loaded.
  QStringList ConnectAtStartup();
  /// Tells the connected add-ins that the editor ends and disconnects them.
  void Shutdown();
  /// The connected add-ins' ProgIds, in connection order.
  QStringList connected() const;

 private:
  struct Found {
    AddInRegistration registration;
    QString file;  ///< the plugin file; empty for a built-in one
    int staticIndex = -1;
  };
  struct Connected {
    QString progId;
    QPointer<QObject> root;
    EditorAddIn* addIn = nullptr;
  };

  std::vector<Found> Discover(QStringList& failures) const;

  Host& host_;
  AddInContext context_;
  QSettings& settings_;
  QStringList folders_;
  std::vector<Connected> connected_;
};

}  // namespace vendix::editor
