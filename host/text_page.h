#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

namespace vendix {

/// The host served from a page file's bytes: the body is the text between the end of the first
/// `<body ...>` tag and the last `</body>` (to the end without one; the whole file without a body
/// tag). Bytes outside the body are never touched and nothing is re-encoded.
class TextPage final : public Host {
 public:
  /// A host with no page open.
  TextPage() = default;
  /// Room for the marker and a form's growth, so that pasting does not move a large page; bytes
  /// read with that much spare capacity are taken over without a copy.
  static constexpr std::size_t kEditRoom = 64 * 1024;

  /// A host with `bytes` open, the cursor at the start of the body.
  explicit TextPage(std::string bytes);

  /// Places the cursor at a byte offset of the file; false, and no change, outside the body.
  bool SetCursor(std::size_t offset);
  std::size_t cursor() const { return cursor_; }
  std::size_t bodyBegin() const { return bodyBegin_; }
  std::size_t bodyEnd() const { return bodyEnd_; }
  /// The whole file as it stands.
  const std::string& bytes() const { return bytes_; }
  void SetVersion(std::string version) { version_ = std::move(version); }

  /// A control added through the command-bar operations.
  struct CommandBarEntry {
    enum class Kind { MenuPopup, Toolbar, Button } kind;
    CommandBarHandle parent = 0;  // buttons only
    std::string name;             // caption of a popup, name of a toolbar
    ButtonLook look;              // buttons only
    bool temporary = false;
    bool visible = false;
    std::function<void()> onClick;
  };
  const std::vector<CommandBarEntry>& commandBars() const { return bars_; }
  /// Delivers a click to a button; false when it has no handler.
  bool Click(CommandBarHandle button);

  std::string Version() const override { return version_; }
  bool HasActiveDocument() const override { return open_; }
  int ViewMode() const override { return viewMode_; }
  void SetViewMode(int mode) override { viewMode_ = mode; }
  std::string BodyHTML() const override;
  /// The cursor ends up at the start of the new body.
  void SetBodyHTML(std::string_view html) override;
  void PasteAtCursor(std::string_view html) override;
  /// Counted over the whole file, head included.
  LineEnd PageLineEnd() const override;

  CommandBarHandle AddMenuPopup(std::string_view caption, bool temporary) override;
  CommandBarHandle AddToolbar(std::string_view name, bool temporary) override;
  std::optional<CommandBarHandle> FindToolbar(std::string_view name) const override;
  void SetToolbarVisible(CommandBarHandle toolbar, bool visible) override;
  CommandBarHandle AddButton(CommandBarHandle bar, const ButtonLook& look, bool temporary) override;
  void SetClickHandler(CommandBarHandle button, std::function<void()> handler) override;

 private:
  std::string bytes_;
  bool open_ = false;
  std::size_t bodyBegin_ = 0;
  std::size_t bodyEnd_ = 0;
  std::size_t cursor_ = 0;
  std::string version_ = "6.0";
  int viewMode_ = 1;
  std::vector<CommandBarEntry> bars_;
};

}  // namespace vendix
