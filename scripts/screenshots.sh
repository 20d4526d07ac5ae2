#!/usr/bin/env bash
# Draws every tab and step of the wizard window and its dialogs offscreen into PNG files, to be
# looked at after a change of layout: controls readable, nothing clipped. BUILD_DIR picks the
# build folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target vendix-wizard-screenshots vendix_dialog_screenshots
# One launch of the window: step 2 with an option and its values in the launch's option editor,
# step 3 with a pre-flight line above the HTML box, the cart tabs and the About box.
QT_QPA_PLATFORM=offscreen "$build/apps/vendix-wizard/vendix-wizard-screenshots" "$build/screenshots"
# Step 2 with each example option, the two small dialogs and the options dialog.
QT_QPA_PLATFORM=offscreen "$build/wizard/vendix_dialog_screenshots" "$build/screenshots"
