#!/usr/bin/env bash
# Installs the build into a scratch folder (`install`) or packs it with `cpack -G DEB` and unpacks
# the package (`deb`), then checks what a desktop and a Debian system see: the programs, the
# add-in, the desktop entry, icons, metainfo and man pages, all libraries resolving.
set -euo pipefail
build="$(cd "$1" && pwd)"
mode="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

check_tree() {
  local root="$1"
  for f in bin/vendix-editor bin/vendix-form \
           share/applications/org.vendix.Editor.desktop \
           share/metainfo/org.vendix.Editor.metainfo.xml \
           share/icons/hicolor/scalable/apps/org.vendix.Editor.svg \
           share/icons/hicolor/48x48/apps/org.vendix.Editor.png \
           share/man/man1/vendix-editor.1.gz share/man/man1/vendix-form.1.gz share/man/man1/vendix-wizard.1.gz; do
    [ -f "$root/$f" ] || fail "missing $f"
  done
  local addin
  addin="$(find "$root" -name 'libVndFPWizard.so' -path '*vendix-editor/addins/*' | head -n 1)"
  [ -n "$addin" ] || fail "the add-in is not in <libdir>/vendix-editor/addins"
  desktop-file-validate "$root/share/applications/org.vendix.Editor.desktop" || fail "desktop-file-validate"
  appstreamcli validate --no-net "$root/share/metainfo/org.vendix.Editor.metainfo.xml" >/dev/null \
    || fail "appstreamcli validate"
  file "$root/share/icons/hicolor/48x48/apps/org.vendix.Editor.png" | grep -q '48 x 48' || fail "PNG icon is not 48 px"
  for binary in "$root/bin/vendix-editor" "$root/bin/vendix-form" "$addin"; do
    if ldd "$binary" | grep -q 'not found'; then
      ldd "$binary" >&2
      fail "unresolved libraries in $binary"
    fi
  done
  # A RUNPATH into the build tree would load whatever lies there on the user's machine.
  local file runpath
  while IFS= read -r -d '' file; do
    runpath="$(readelf -d "$file" 2>/dev/null | grep -E '\((RUN)?PATH\)' || true)"
    [[ "$runpath" != *"$build"* ]] || fail "${file#"$root"} has a build path in its RUNPATH: $runpath"
  done < <(find "$root" -type f -print0)
  "$root/bin/vendix-editor" --version | grep -q '^vendix-editor ' || fail "vendix-editor --version"
  zgrep -q 'vendix-editor' "$root/share/man/man1/vendix-editor.1.gz" || fail "man page"
}

case "$mode" in
  install)
    cmake --install "$build" --prefix "$scratch/usr" >/dev/null
    check_tree "$scratch/usr"
    ;;
  deb)
    (cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >/dev/null)
    deb="$(ls "$scratch"/pkg/*.deb)"
    listing="$(dpkg-deb -c "$deb")"
    grep -q '\./usr/bin/vendix-editor$' <<<"$listing" || fail "the package does not hold vendix-editor"
    depends="$(dpkg-deb -f "$deb" Depends)"
    grep -q 'libqt6widgets6' <<<"$depends" || fail "the package does not depend on Qt Widgets: $depends"
    dpkg-deb -x "$deb" "$scratch/root"
    check_tree "$scratch/root/usr"
    ;;
  *) fail "unknown mode $mode" ;;
esac
echo "ok: $mode"
