#!/usr/bin/env bash
# Shows the page editor on examples/shop.html under Xvfb with the Vendix menu open and the
# toolbar, then the wizard over it, and writes PNG files into the build folder to be looked at.
# BUILD_DIR picks the build folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target vendix-editor-screenshots
xvfb-run -a -s "-screen 0 1366x768x24" env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb \
  "$build/apps/vndfpwizard/vendix-editor-screenshots" "$root/examples/shop.html" "$build/screenshots"
