#pragma once
// The page editor as the wizard's host: the page body, the cursor and the command bars, over the
// editor window's widgets.
#include <QIcon>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"

class QAction;
class QMenu;
class QToolBar;

namespace vendix::wizard {
class UserInteraction;
}

namespace vendix::editor {

class EditorWindow;

/// The face number of the Vendix wizard's toolbar picture.
inline constexpr int kVendixWizardFace = 1187;
/// The picture for a face number; a null icon for faces the editor does not have.
QIcon FaceIcon(int faceId);

class EditorHost final : public Host {
 public:
  explicit EditorHost(EditorWindow& window);

  std::string Version() const override { return "6.0"; }
  bool HasActiveDocument() const override;
  int ViewMode() const override;
  void SetViewMode(int mode) override;
  std::string BodyHTML() const override;
  void SetBodyHTML(std::string_view html) override;
  void PasteAtCursor(std::string_view html) override;

  CommandBarHandle AddMenuPopup(std::string_view caption, bool temporary) override;
  CommandBarHandle AddToolbar(std::string_view name, bool temporary) override;
  std::optional<CommandBarHandle> FindToolbar(std::string_view name) const override;
  void SetToolbarVisible(CommandBarHandle toolbar, bool visible) override;
  CommandBarHandle AddButton(CommandBarHandle bar, const ButtonLook& look, bool temporary) override;
  void SetClickHandler(CommandBarHandle button, std::function<void()> handler) override;

  /// The action of a button handed out by AddButton; null for other handles.
  QAction* buttonAction(CommandBarHandle button) const;
  /// Runs `work` with every change it makes to the page kept aside; when it returns, the net
  /// change goes into the page as one undo step, replacing only the range that changed. When it
  /// throws, nothing of it reaches the page after the latest CommitPending.
  void RunAsOneEdit(const std::function<void()>& work);
  /// Inside RunAsOneEdit, after an insertion: puts the changes kept aside so far into the page
  /// now, as one undo step. An insertion made at the start of the user's selection replaces it.
  void CommitPending();
  /// Inside RunAsOneEdit, after the page or its cursor changed outside this host (an editor
  /// command an add-in called): the command goes on from the page as it is now.
  void RestartPending();

 private:
  struct Bar {
    enum class Kind { MenuPopup, Toolbar, Button } kind;
    QPointer<QMenu> menu;
    QPointer<QToolBar> toolbar;
    QPointer<QAction> action;
    std::function<void()> onClick;
  };
  // The body while changes are kept aside, with the cursor and selection in it.
  struct Pending {
    std::string body;
    std::size_t cursor = 0;  // byte offset in `body`
    std::size_t selectionEnd = 0;
  };
  // One RunAsOneEdit: the body and selection it began with, and its changes kept aside.
  struct Command {
    std::string startBody;
    std::size_t selectionBegin = 0;
    std::size_t selectionEnd = 0;
    Pending pending;
    bool broken = false;  // a page operation failed half-way: what is kept aside is not applied
  };

  Pending Begin() const;
  /// Puts `pending.body` into the page; the cursor goes to `pending.cursor`, or after the
  /// changed range when `cursorAfterChange`.
  void Apply(const Pending& pending, bool cursorAfterChange);
  void Click(CommandBarHandle button);
  /// Runs one page operation on the changes kept aside, or on the page when none are.
  void Change(const std::function<void(Pending&)>& change);

  EditorWindow& window_;
  std::vector<Bar> bars_;
  std::optional<Command> command_;
};

}  // namespace vendix::editor
