#pragma once
// The editor the wizard runs in, reduced to the operations the add-in, the page insertion and
// the form reader use. The text page serves it from a file; the Qt page editor serves it later.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "text/line_ends.h"

namespace vendix {

/// A command bar or a control on one, as the host hands it out.
using CommandBarHandle = std::size_t;

/// How a button shows itself.
struct ButtonLook {
  std::string caption;
  std::string tooltip;
  int style = 0;
  int faceId = 0;
  int width = 0;
  /// The key that clicks it, as portable text ("Ctrl+Shift+W"); hosts without keys ignore it.
  std::string shortcut;
};

class Host {
 public:
  virtual ~Host() = default;

  /// The host's version text; its leading number is the version.
  virtual std::string Version() const = 0;
  /// False when no page is open.
  virtual bool HasActiveDocument() const = 0;
  /// The view mode of the active page window; 1 shows the page's normal editing view.
  virtual int ViewMode() const = 0;
  virtual void SetViewMode(int mode) = 0;
  /// The whole HTML of the active page's body.
  virtual std::string BodyHTML() const = 0;
  /// The body's content becomes `html`; the empty text empties the page.
  virtual void SetBodyHTML(std::string_view html) = 0;
  /// Inserts `html` at the cursor, replacing any selection; the cursor ends up after it.
  /// Does nothing when the host has no cursor to paste at.
  virtual void PasteAtCursor(std::string_view html) = 0;
  /// The line end most lines of the page use, CR LF when it has no line break: HTML that replaces
  /// no text of its own is written with it.
  virtual LineEnd PageLineEnd() const { return MostUsedLineEnd(BodyHTML()).value_or(LineEnd::CrLf); }

  /// A popup appended to the menu bar; `temporary` ones vanish when the host ends.
  virtual CommandBarHandle AddMenuPopup(std::string_view caption, bool temporary) = 0;
  /// A new toolbar of that name.
  virtual CommandBarHandle AddToolbar(std::string_view name, bool temporary) = 0;
  /// The toolbar of that name, if there is one.
  virtual std::optional<CommandBarHandle> FindToolbar(std::string_view name) const = 0;
  virtual void SetToolbarVisible(CommandBarHandle toolbar, bool visible) = 0;
  /// A button appended to a popup or a toolbar.
  virtual CommandBarHandle AddButton(CommandBarHandle bar, const ButtonLook& look, bool temporary) = 0;
  /// `handler` runs on every click of `button` from then on.
  virtual void SetClickHandler(CommandBarHandle button, std::function<void()> handler) = 0;
};

/// Everything the page operations tell the user goes through here (message boxes in the wizard,
/// stderr on the command line).
class UserMessages {
 public:
  virtual ~UserMessages() = default;
  /// A box with an OK button and no icon.
  virtual void Show(std::string_view title, std::string_view text) = 0;
};

}  // namespace vendix
