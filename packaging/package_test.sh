#!/usr/bin/env bash
# Packs the built tree with `cpack -G DEB` and holds the package to what Debian and a software
# centre check: lintian (when installed) with no error or warning, the programs running from the
# unpacked package, the desktop entry and the metainfo passing their validators.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >/dev/null)
deb="$(ls "$scratch"/pkg/*.deb)"

if command -v lintian >/dev/null; then
  root_flag=()
  [ "$(id -u)" -eq 0 ] && root_flag=(--allow-root)
  # Informational tags are advice; errors and warnings fail.
  lintian "${root_flag[@]}" --fail-on error,warning "$deb" || fail "lintian reports errors or warnings"
else
  echo "lintian is not installed: skipping it (scripts/test.sh installs it)"
fi

dpkg-deb -x "$deb" "$scratch/root"
usr="$scratch/root/usr"
version="$(dpkg-deb -f "$deb" Version)"

# Each program runs from the package and names its version and license.
export QT_QPA_PLATFORM=offscreen
for program in vendix-form vendix-wizard vendix-editor; do
  out="$("$usr/bin/$program" --version)" || fail "$program --version exits with $?"
  grep -q "^$program $version (build [0-9]*)$" <<<"$out" || fail "$program --version: $out"
  grep -q 'GPL-3.0-or-later' <<<"$out" || fail "$program --version names no license: $out"
done

# The programs and the add-in start without the engine's libraries; the preview's module, which
# links them, lies where the programs look for it (../lib/vendix-editor/preview from usr/bin), and the package depends on them.
module="$usr/lib/vendix-editor/preview/libvendix_preview_engine.so"
[ -f "$module" ] || fail "the preview module is not at ${module#"$scratch/root"}"
readelf -d "$module" | grep -q 'NEEDED.*libQt6WebEngineWidgets' || fail "the preview module does not link the engine"
# The preview's interface is a private library beside the module; the programs, the add-in and
# the module find it by their RUNPATH.
interface="$(realpath "$usr/lib/vendix-editor/preview/libvendix_preview_interface.so")"
for binary in "$module" "$usr/bin/vendix-wizard" "$usr/bin/vendix-editor" "$usr"/lib/vendix-editor/addins/*.so; do
  found="$(ldd "$binary" | sed -n 's/.*libvendix_preview_interface\.so => \([^ ]*\) .*/\1/p')"
  [ -n "$found" ] && [ "$(realpath "$found")" = "$interface" ] \
    || fail "${binary#"$scratch/root"} does not find the preview's interface in the package (${found:-not found})"
done
for binary in "$usr/bin/vendix-wizard" "$usr/bin/vendix-editor" "$usr"/lib/vendix-editor/addins/*.so; do
  if readelf -d "$binary" | grep -q 'NEEDED.*WebEngine'; then fail "${binary#"$scratch/root"} links the engine"; fi
done
dpkg-deb -f "$deb" Depends | grep -q 'libqt6webenginewidgets6' || fail "the package does not depend on the engine"

# No installed file names this build's or its sources' folders (a program's fallback, a RUNPATH, a
# script): whatever lay at such a path on the user's machine would be loaded.
while IFS= read -r -d '' file; do
  found="$({ if [[ "$file" == *.gz ]]; then zcat "$file"; else cat "$file"; fi; } | strings -a \
           | grep -F -e "$build" -e "$source" || true)"
  [ -z "$found" ] || fail "${file#"$scratch/root"} holds a path of the build: $(head -n 1 <<<"$found")"
done < <(find "$scratch/root" -type f -print0)
while IFS= read -r -d '' link; do
  case "$(readlink "$link")" in *"$build"* | *"$source"*) fail "${link#"$scratch/root"} links into the build" ;; esac
done < <(find "$scratch/root" -type l -print0)

# The changelog Debian reads is this version's.
zcat "$usr/share/doc/vendix-form-wizard/changelog.gz" | head -n 1 | grep -q "^vendix-form-wizard ($version) " \
  || fail "changelog.gz does not start with version $version"

desktop-file-validate "$usr/share/applications/org.vendix.Editor.desktop" || fail "desktop-file-validate"
# --strict: anything above pedantic fails.
appstreamcli validate --no-net --pedantic --strict "$usr/share/metainfo/org.vendix.Editor.metainfo.xml" \
  || fail "appstreamcli validate (installed metainfo)"

# The screenshots the metainfo lists when a web address is given: each file there, and the
# result valid.
metainfo_in="$source/apps/vendix-editor/desktop/org.vendix.Editor.metainfo.xml.in"
images="$(grep -o '<image>[^<]*</image>' "$metainfo_in" | sed 's|<image>\(.*\)</image>|\1|')"
while read -r image; do
  file "$source/$image" | grep -q 'PNG image data' || fail "screenshot $image is not a PNG in the repository"
done <<<"$images"
sed 's|<image>|<image>https://screenshots.invalid/|' "$metainfo_in" >"$scratch/org.vendix.Editor.metainfo.xml"
appstreamcli validate --no-net --pedantic --strict "$scratch/org.vendix.Editor.metainfo.xml" \
  || fail "appstreamcli validate (metainfo with its screenshots)"
echo "ok: $(basename "$deb")"
