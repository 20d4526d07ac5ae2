#pragma once
// The previews the programs show, drawn by the engine module loaded on first use: a program that
// links only this starts without mapping the engine's libraries. When the module cannot load,
// the preview is a notice saying why, and the program works on without it.
#include <QString>

#include "preview/page_preview.h"

namespace vendix::preview {

// Both load the module when the preview is first shown (after that event), and stand in for it
// until then.

/// The editor's preview pane.
PagePreview* MakePanePreview(QWidget* parent = nullptr);
/// Step 3's preview: it follows the code box with a short pause (the box changes in bursts).
PagePreview* MakeCodePreview(QWidget* parent = nullptr);

/// Where the module is looked for: $VENDIX_PREVIEW_MODULE, else the one place relative to the
/// program where the package installs it (and the build tree links it).
QString PreviewModulePath();
/// Why the module did not load; empty when it loaded (loads it if not yet tried).
QString PreviewModuleError();

}  // namespace vendix::preview
