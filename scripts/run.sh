#!/usr/bin/env bash
# The main job: install what is missing, build, then open the page editor on the sample shop page
# (or the page given). Without a display the editor says so in one line and points to vendix-form.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/build.sh"
exec "$build/apps/vendix-editor/vendix-editor" "${1:-$root/examples/shop.html}"
