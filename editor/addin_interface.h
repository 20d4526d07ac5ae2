#pragma once
// The contract between the page editor and its add-ins: a Qt plugin whose root object implements
// EditorAddIn. The interface id carries the version; an add-in built against another version is
// not cast, so it is refused instead of crashing.
#include <QString>
#include <QtPlugin>
#include <filesystem>
#include <functional>

#include "host/host.h"

class QWidget;

namespace vendix::wizard {
class UserInteraction;
}

namespace vendix::editor {

/// What can be done to the product form at the editor's cursor.
enum class FormCommand { Remove, MoveUp, MoveDown };

/// What the editor hands an add-in at connection, valid until disconnection.
struct AddInContext {
  /// The editor's own name, which the add-in shows where it names its host.
  QString hostName;
  /// The window the add-in's windows are modal over.
  QWidget* mainWindow = nullptr;
  /// Every message, question and dialog of the add-in goes through here.
  wizard::UserInteraction* ui = nullptr;
  /// The per-user settings file of the wizard.
  std::filesystem::path settingsFile;
  /// Puts what the add-in changed in the page so far on screen while its command still runs
  /// (an insertion made while the wizard stays open).
  std::function<void()> pageChanged;
  /// The folder of the page shown now (empty for a new page): step 3's preview resolves images there.
  std::function<QString()> pageFolder = {};
  /// Puts the cursor where a new product goes (the place chosen in the preview while the cursor
  /// stays there, else after the page's last product form) and shows it in the preview; false
  /// without a page.
  std::function<bool()> placeNewProduct = {};
  /// Runs the command on the product form at the cursor as one undo step; the status bar says
  /// what happened.
  std::function<void(FormCommand)> runFormCommand = {};
  /// Whether the command applies at the cursor now (a form there, and something to move it past).
  std::function<bool(FormCommand)> formCommandApplies = {};
  /// Keeps `button` enabled only while `applies()` holds, asked as the cursor moves and the page
  /// changes.
  std::function<void(CommandBarHandle button, std::function<bool()> applies)> enableWhen = {};
};

class EditorAddIn {
 public:
  virtual ~EditorAddIn() = default;

  /// The add-in adds its commands to `host`; false with `errorString` set when it cannot. Every
  /// editor window is a host of its own, connected separately.
  virtual bool OnConnection(Host& host, const AddInContext& context, QString* errorString) = 0;
  /// `host` no longer serves the add-in; nothing it added has to go.
  virtual void OnDisconnection(Host& host) = 0;
  virtual void OnAddInsUpdate() = 0;
  virtual void OnStartupComplete() = 0;
  virtual void OnBeginShutdown() = 0;
};

}  // namespace vendix::editor

#define VENDIX_EDITOR_ADDIN_IID "org.vendix.Editor.AddIn/3.0"
Q_DECLARE_INTERFACE(vendix::editor::EditorAddIn, VENDIX_EDITOR_ADDIN_IID)
