#pragma once
// The editor's preview pane: the rendered page beside the source in a splitter, following the
// text after a pause, and kept in step with the cursor through the page's forms.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "preview/page_preview.h"

class QSplitter;

namespace vendix::editor {

class EditorWindow;
class ProductCommands;

class PreviewPane final : public QObject {
  Q_OBJECT
 public:
  /// Makes the preview widget when the pane is first opened (the engine's; tests give a fake).
  using Factory = std::function<preview::PagePreview*()>;
  /// Runs the wizard on the form at the cursor, as its toolbar button does.
  using Launch = std::function<void()>;

  PreviewPane(EditorWindow& window, QSplitter& splitter, Launch launchWizard);

  void setFactory(Factory factory) { factory_ = std::move(factory); }
  void setOpen(bool open);
  bool isOpen() const;
  /// The preview below the source instead of beside it.
  void setBelow(bool below);
  /// An add-in's command (the wizard) runs: the preview keeps the last text meanwhile.
  void setWizardOpen(bool open);
  /// View > Load Images and Styles from the Web.
  void setWebAssetsAllowed(bool allowed);
  /// The preview widget; null until first opened.
  preview::PagePreview* preview() const { return preview_; }
  /// Where new products go and the product forms' removal and moves, from the preview's clicks and
  /// menu or the add-in's menu.
  ProductCommands& products() { return *products_; }

 private:
  void follow();
  void revealAtCursor();
  void moveCursorToForm(int index);

  EditorWindow& window_;
  QSplitter& splitter_;
  Launch launchWizard_;
  ProductCommands* products_ = nullptr;  // a child
  Factory factory_;
  QPointer<preview::PagePreview> preview_;
  QTimer typingPause_;
  QTimer cursorPause_;
  int revealed_ = -1;
  bool webAssetsAllowed_ = false;
};

}  // namespace vendix::editor
