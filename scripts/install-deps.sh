#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing; arguments name
# extra packages a script needs beyond the build (fuzz/run.sh: clang).
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libsimdjson-dev
          qt6-webengine-dev  # the rendered page beside the source, and step 3's rendered form
          libgtest-dev libgmock-dev libbenchmark-dev
          chromium  # a real browser posts the generated forms in the tests
          qt6-svg-dev  # the page editor's icons
          xvfb xauth desktop-file-utils appstream help2man file dpkg-dev  # screenshots, install checks, man pages, .deb
          libssl-dev  # SHA-256 of the files a publish compares (libcrypto)
          libcurl4-openssl-dev  # sending a publish over SFTP (libssh2), FTPS and FTP
          qtkeychain-qt6-dev  # the editor keeps publishing passwords only in the desktop's secret store
          "$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
