#pragma once
// What the engine module offers the programs: it makes the previews drawn by Qt WebEngine. The
// programs load it on first use (preview_loader.h), so that only a preview pulls in the engine.
#include <QtPlugin>

#include "preview/page_preview.h"

namespace vendix::preview {

class PreviewModule {
 public:
  enum class Kind {
    Pane,  // the editor's pane: follows at once (the pane waits for the typing itself)
    Code,  // step 3's preview: follows the code box after a short pause
  };
  virtual ~PreviewModule() = default;
  /// A new preview, parented to `parent`.
  virtual PagePreview* makePreview(Kind kind, QWidget* parent) = 0;
};

}  // namespace vendix::preview

#define VENDIX_PREVIEW_MODULE_IID "org.vendix.PreviewModule/1"
Q_DECLARE_INTERFACE(vendix::preview::PreviewModule, VENDIX_PREVIEW_MODULE_IID)
