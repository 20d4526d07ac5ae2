/*
 * Finds, registers and connects editor add-ins. ReadRegistrations and WriteRegistration keep one
 * group per ProgId under AddIns in QSettings. Discover collects add-ins from Qt's static plugins
 * and from the libraries in the manager's folders. ConnectAtStartup registers newly found add-ins,
 * then connects the registered ones set to load at startup. Shutdown tells the connected add-ins
 * to shut down and disconnects them; the destructor calls it, so the manager never goes while
 * add-ins stay connected.
 */
#include "editor/addin_manager.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLibrary>
#include <QPluginLoader>
#include <QSettings>

namespace vendix::editor {

namespace {

const QString kGroup = QStringLiteral("AddIns");
// Plugins of an older or newer add-in interface share this start of the interface id.
const QString kIidFamily = QStringLiteral("org.vendix.Editor.AddIn/");

}  // namespace

// Missing values read as empty strings and 0, so a partly written entry still gives a
// registration.
std::vector<AddInRegistration> ReadRegistrations(QSettings& settings) {
  std::vector<AddInRegistration> out;
  settings.beginGroup(kGroup);
  // Each child group name is a ProgId, giving one registration per key.
  for (const QString& key : settings.childGroups()) {
    settings.beginGroup(key);
    out.push_back({key, settings.value(QStringLiteral("FriendlyName")).toString(),
                   settings.value(QStringLiteral("Description")).toString(),
                   settings.value(QStringLiteral("LoadBehavior"), 0).toInt(),
                   settings.value(QStringLiteral("CommandLineSafe"), 0).toInt() != 0});
    settings.endGroup();
  }
  settings.endGroup();
  return out;
}

void WriteRegistration(QSettings& settings, const AddInRegistration& registration) {
  settings.beginGroup(kGroup);
  settings.beginGroup(registration.progId);
  settings.setValue(QStringLiteral("FriendlyName"), registration.friendlyName);
  settings.setValue(QStringLiteral("Description"), registration.description);
  settings.setValue(QStringLiteral("LoadBehavior"), registration.loadBehavior);
  // CommandLineSafe is stored as 0 or 1, which ReadRegistrations turns back into a bool.
  settings.setValue(QStringLiteral("CommandLineSafe"), registration.commandLineSafe ? 1 : 0);
  settings.endGroup();
  settings.endGroup();
}

// Qt's plugin metadata nests the plugin's own JSON under "MetaData"; a missing ProgId comes back
// empty, which Discover treats as unnamed.
AddInRegistration RegistrationFromMetadata(const QJsonObject& pluginMetadata) {
  const QJsonObject data = pluginMetadata.value(QStringLiteral("MetaData")).toObject();
  return {data.value(QStringLiteral("ProgId")).toString(), data.value(QStringLiteral("FriendlyName")).toString(),
          data.value(QStringLiteral("Description")).toString(), data.value(QStringLiteral("LoadBehavior")).toInt(),
          data.value(QStringLiteral("CommandLineSafe")).toInt() != 0};
}

AddInManager::AddInManager(Host& host, AddInContext context, QSettings& settings, QStringList folders)
    : host_(host), context_(std::move(context)), settings_(settings), folders_(std::move(folders)) {}

AddInManager::~AddInManager() { Shutdown(); }

std::vector<AddInManager::Found> AddInManager::Discover(QStringList& failures) const {
  std::vector<Found> found;
  // The first add-in found with a ProgId wins. Static plugins come before folders, folders come in
  // the order given, and files in name order, so a built-in add-in hides a library with the same
  // ProgId.
  const auto known = [&found](const QString& progId) {
    return std::any_of(found.begin(), found.end(), [&](const Found& f) { return f.registration.progId == progId; });
  };
  const QList<QStaticPlugin> builtIn = QPluginLoader::staticPlugins();
  for (int i = 0; i < builtIn.size(); ++i) {
    const QJsonObject metadata = builtIn[i].metaData();
    // Static plugins of another interface id are skipped without a failure; folder libraries are
    // reported.
    if (metadata.value(QStringLiteral("IID")).toString() != QLatin1String(VENDIX_EDITOR_ADDIN_IID)) continue;
    AddInRegistration registration = RegistrationFromMetadata(metadata);
    // The static plugin's index is kept to instance it later; its file stays empty.
    if (!registration.progId.isEmpty() && !known(registration.progId)) found.push_back({registration, {}, i});
  }
  for (const QString& folder : folders_) {
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
      if (!QLibrary::isLibrary(file.fileName())) continue;
      // metaData reads the library's metadata without creating its root object, so unsuitable
      // libraries are never instanced here.
      const QPluginLoader loader(file.absoluteFilePath());
      const QJsonObject metadata = loader.metaData();
      const QString iid = metadata.value(QStringLiteral("IID")).toString();
      if (iid != QLatin1String(VENDIX_EDITOR_ADDIN_IID)) {
        // An id such as "org.vendix.Editor.AddIn/2.0" is named as another version; any other id is
        // named as not an add-in of this editor.
        failures << (iid.startsWith(kIidFamily)
                         ? QObject::tr("%1 was built for another version of the add-in interface (%2)")
                               .arg(file.fileName(), iid)
                         : QObject::tr("%1 is not an add-in of this editor").arg(file.fileName()));
        continue;
      }
      AddInRegistration registration = RegistrationFromMetadata(metadata);
      if (registration.progId.isEmpty()) {
        failures << QObject::tr("%1 does not say which add-in it is").arg(file.fileName());
      } else if (!known(registration.progId)) {
        // A staticIndex of -1 marks a plugin loaded from its file.
        found.push_back({registration, file.absoluteFilePath(), -1});
      }
    }
  }
  return found;
}

QStringList AddInManager::ConnectAtStartup() {
  QStringList failures;
  const std::vector<Found> found = Discover(failures);
  // An add-in registers itself the first time it is found; the user's later changes stay.
  const std::vector<AddInRegistration> before = ReadRegistrations(settings_);
  for (const Found& f : found) {
    const bool registered = std::any_of(before.begin(), before.end(),
                                        [&](const AddInRegistration& r) { return r.progId == f.registration.progId; });
    if (!registered) WriteRegistration(settings_, f.registration);
  }
  settings_.sync();

  // Reading again includes the registrations just written; what is connected is chosen by the
  // stored LoadBehavior, not by the plugin's metadata.
  for (const AddInRegistration& registration : ReadRegistrations(settings_)) {
    if (registration.loadBehavior != kLoadAtStartup) continue;
    // Add-ins already connected are skipped, so a second call does not connect one twice.
    if (std::any_of(connected_.begin(), connected_.end(), [&](const Connected& c) { return c.progId == registration.progId; }))
      continue;
    // Messages name the add-in by its friendly name, or by its ProgId when that is empty.
    const QString name = registration.friendlyName.isEmpty() ? registration.progId : registration.friendlyName;
    const auto plugin = std::find_if(found.begin(), found.end(),
                                     [&](const Found& f) { return f.registration.progId == registration.progId; });
    if (plugin == found.end()) {
      failures << QObject::tr("%1: its plugin was not found").arg(name);
      continue;
    }
    QObject* root = nullptr;
    QString error;
    if (plugin->staticIndex >= 0) {
      root = QPluginLoader::staticPlugins().at(plugin->staticIndex).instance();
    } else {
      // The loader is local, but the root object is kept in connected_ for later calls.
      QPluginLoader loader(plugin->file);
      root = loader.instance();
      if (!root) error = loader.errorString();
    }
    // The cast fails for a null root or for an object without this interface; the loader's error
    // is shown when there is one.
    auto* addIn = qobject_cast<EditorAddIn*>(root);
    if (!addIn) {
      failures << QObject::tr("%1: %2").arg(name, error.isEmpty() ? QObject::tr("it is not an add-in") : error);
      continue;
    }
    // The add-in may set error itself; without one, a generic refusal is reported.
    if (!addIn->OnConnection(host_, context_, &error)) {
      failures << QObject::tr("%1: %2").arg(name, error.isEmpty() ? QObject::tr("it refused to connect") : error);
      continue;
    }
    connected_.push_back({registration.progId, root, addIn});
  }
  // Every add-in in connected_ hears OnStartupComplete, including those connected by an earlier
  // call.
  for (const Connected& c : connected_) c.addIn->OnStartupComplete();
  return failures;
}

// Two passes: every add-in hears OnBeginShutdown before any is disconnected.
void AddInManager::Shutdown() {
  for (const Connected& c : connected_)
    if (c.root) c.addIn->OnBeginShutdown();
  for (const Connected& c : connected_)
    if (c.root) c.addIn->OnDisconnection(host_);
  // Clearing makes a later call, such as the destructor's after an explicit Shutdown, do nothing.
  connected_.clear();
}

// ProgIds come in connection order.
QStringList AddInManager::connected() const {
  QStringList out;
  for (const Connected& c : connected_) out << c.progId;
  return out;
}

}  // namespace vendix::editor
