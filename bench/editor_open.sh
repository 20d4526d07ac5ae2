#!/usr/bin/env bash
# Opening a page in the page editor beside a bare QPlainTextEdit opening the same file, in the same
# run: whole `vendix-editor PAGE` runs from process start to the window drawn with the page
# (VENDIX_EDITOR_QUIT_WHEN_SHOWN) against bench/bare_text_open, on generated 1, 5 and 20 MB pages;
# both end at once when drawn, without tearing the window down.
# Best of RUNS (default 5) wall-clock times, the two programs taking turns so that a busy machine
# slows both alike; then the peak resident memory of each (the lowest of three runs).
# It runs on each platform of PLATFORMS (default "offscreen xcb"): xcb as a user starts the editor,
# on an X server of its own (Xvfb; skipped when Xvfb is not installed), where the window system's
# own costs (OpenGL among them) show that offscreen does not.
# BUILD_DIR chooses the build folder (default build/); it needs vendix-editor and
# bench/bare_text_open.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
runs="${RUNS:-5}"
platforms="${PLATFORMS:-offscreen xcb}"
work="$(mktemp -d)"
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb"; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work"
# The editor is timed as on a later start with the preview closed (a first start also shows it).
mkdir -p "$XDG_CONFIG_HOME/Vendix"
printf '[General]\nPreviewOpen=false\n' > "$XDG_CONFIG_HOME/Vendix/vendix-editor.conf"
editor="$build/apps/vendix-editor/vendix-editor"
bare="$build/bench/bare_text_open"
# A run that would wait on a message box (a page that failed to open) ends instead of hanging.
limit=300

# About MB megabytes of product forms with their text, each numbered so that no two are alike; LF
# line ends and UTF-8, which the bare widget reads as the editor does.
make_page() {
  awk -v bytes=$(($1 * 1024 * 1024)) 'BEGIN {
    printf "<html>\n<head><title>Shop</title></head>\n<body>\n";
    for (i = 0; n < bytes; i++) {
      b = sprintf("<h2>Cotton shirt no. %d</h2>\n<p>Size %d, café colour %d, €%d.%02d the piece.</p>\n", i, i % 7, i % 13, 10 + i % 40, i % 100);
      b = b sprintf("<form method=\"post\" action=\"https://shop.example/cart\">\n<input type=\"hidden\" name=\"product\" value=\"Shirt %d\">\n", i);
      b = b sprintf("<input type=\"hidden\" name=\"price\" value=\"%d.95\">\nQty: <input type=\"text\" name=\"qty\" size=\"3\" value=\"1\">\n", 10 + i % 40);
      b = b "<select name=\"size\"><option>S</option><option>M</option><option>L</option></select>\n";
      b = b "<input type=\"submit\" value=\"Add to Cart\">\n</form>\n";
      printf "%s", b; n += length(b) }
    printf "</body>\n</html>\n" }' > "$2"
}

# Milliseconds a command takes, its standard output in $work/out and its errors in $work/err.
run_ms() {
  local start end
  start=$(date +%s%N)
  timeout "$limit" "$@" > "$work/out" 2> "$work/err"
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}

# Peak resident memory of a command in KB, the lowest of three runs.
peak_kb() {
  local best="" kb
  for _ in 1 2 3; do
    /usr/bin/time -f %M -o "$work/rss" timeout "$limit" "$@" > /dev/null 2> /dev/null
    kb=$(tail -1 "$work/rss")
    if [ -z "$best" ] || [ "$kb" -lt "$best" ]; then best=$kb; fi
  done
  echo "$best"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

# An X server on a free display, for the xcb runs; false when there is none to start.
start_xvfb() {
  command -v Xvfb > /dev/null || return 1
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(cat "$work/display")"
}

for mb in 1 5 20; do make_page "$mb" "$work/page$mb.html"; done

for platform in $platforms; do
  if [ "$platform" = xcb ] && [ -z "$xvfb" ] && ! start_xvfb; then
    echo "xcb: not measured, Xvfb is not installed or did not start" >&2
    continue
  fi
  export QT_QPA_PLATFORM="$platform"
  for mb in 1 5 20; do
    page="$work/page$mb.html"
    best_bare="" best_editor=""
    for _ in $(seq "$runs"); do
      t=$(run_ms "$bare" "$page")
      grep -q '^shown: ' "$work/out" || { echo "bare_text_open did not show the page ($platform): $(tail -3 "$work/err")" >&2; exit 1; }
      if [ -z "$best_bare" ] || [ "$t" -lt "$best_bare" ]; then best_bare=$t; fi
      t=$(run_ms env VENDIX_EDITOR_QUIT_WHEN_SHOWN=1 "$editor" "$page")
      grep -q "^shown: page$mb.html" "$work/out" || { echo "vendix-editor did not show the page: $(cat "$work/out")" >&2; exit 1; }
      if [ -z "$best_editor" ] || [ "$t" -lt "$best_editor" ]; then best_editor=$t; fi
    done
    echo "$mb MB page, start to window shown with the text ($QT_QPA_PLATFORM): vendix-editor $best_editor ms," \
      "bare QPlainTextEdit $best_bare ms: $(ratio "$best_editor" "$best_bare")x (target within 1.2x)"
  done
done

if [ -x /usr/bin/time ]; then
  export QT_QPA_PLATFORM=offscreen
  page="$work/page20.html"
  mem_bare=$(peak_kb "$bare" "$page")
  mem_editor=$(peak_kb env VENDIX_EDITOR_QUIT_WHEN_SHOWN=1 "$editor" "$page")
  echo "20 MB page open, peak resident memory: vendix-editor $((mem_editor / 1024)) MB," \
    "bare QPlainTextEdit $((mem_bare / 1024)) MB: $(ratio "$mem_editor" "$mem_bare")x (target within 1.3x)"
else
  echo "20 MB page open, peak resident memory: not measured, /usr/bin/time is not installed" >&2
fi
