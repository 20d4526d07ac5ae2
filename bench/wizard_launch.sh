#!/usr/bin/env bash
# Times whole `vendix-wizard PAGE --at POS` runs on a 1 MB page with the cursor in a product form,
# from process start to the window shown with the product read back (VENDIX_WIZARD_QUIT_WHEN_SHOWN
# closes it then), and whole `vendix-editor PAGE` runs to the window drawn with the page
# (VENDIX_EDITOR_QUIT_WHEN_SHOWN), beside a bare QApplication start and exit on the same platform. Best of
# RUNS (default 10) wall-clock times; QT_QPA_PLATFORM defaults to offscreen.
# BUILD_DIR chooses the build folder (default build/); it needs vendix-wizard, vendix-editor,
# vendix-form and bench/qt_start.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
runs="${RUNS:-10}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work"
# The editor is timed as on a later start with the preview closed (a first start also shows it).
mkdir -p "$XDG_CONFIG_HOME/Vendix"
printf '[General]\nPreviewOpen=false\n' > "$XDG_CONFIG_HOME/Vendix/vendix-editor.conf"
vf="$build/apps/vendix-form/vendix-form"
"$vf" config ClientCode test > /dev/null
"$vf" config FirstLoad 1 > /dev/null

# A product form between two halves of 512 KB of text.
echo '{"settings": {"clientCode": "test"}, "products": [{"name": "Blue Mug", "price": "12.95"}]}' > "$work/s.json"
"$vf" generate "$work/s.json" > "$work/form.html"
awk 'BEGIN { while (n < 524288) { l = "<p>Our mugs are made of clay from the hills behind the shop.</p>\r\n"; printf "%s", l; n += length(l) } }' \
  > "$work/filler"
{ printf '<html><body>\r\n'; cat "$work/filler" "$work/form.html" "$work/filler"; printf '</body></html>\r\n'; } > "$work/page.html"
pos=$(grep -bo 'Blue Mug' "$work/page.html" | head -1 | cut -d: -f1)

# Best wall-clock time of $runs runs of a command, in milliseconds.
best_ms() {
  local best="" start end t
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$@" > "$work/out" 2> /dev/null
    end=$(date +%s%N)
    t=$(( (end - start) / 1000000 ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}

base=$(best_ms "$build/bench/qt_start")
launch=$(best_ms env VENDIX_WIZARD_QUIT_WHEN_SHOWN=1 "$build/apps/vendix-wizard/vendix-wizard" "$work/page.html" --at "$pos")
if ! grep -qx 'shown: Blue Mug' "$work/out"; then
  echo "vendix-wizard did not show the product read back: $(cat "$work/out")" >&2
  exit 1
fi
editor=$(best_ms env VENDIX_EDITOR_QUIT_WHEN_SHOWN=1 "$build/apps/vendix-editor/vendix-editor" "$work/page.html")
if ! grep -q '^shown: page.html' "$work/out"; then
  echo "vendix-editor did not show the page: $(cat "$work/out")" >&2
  exit 1
fi
echo "baseline: QApplication start and exit ($QT_QPA_PLATFORM): $base ms"
echo "vendix-wizard on a 1 MB page, start to window shown with the product read back: $launch ms" \
  "($((launch - base)) ms above the baseline; target under 200 ms)"
echo "vendix-editor on the same page, start to window drawn with the page: $editor ms ($((editor - base)) ms above the baseline)"
