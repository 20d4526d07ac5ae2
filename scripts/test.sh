#!/usr/bin/env bash
# Every test: install what is missing, build, run the whole suite through CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
# lintian: the package test holds the .deb to Debian's checker; the servers a publish is tested
# against on this machine: OpenSSH's, vsftpd (TLS), pyftpdlib (plain FTP)
"$root/scripts/install-deps.sh" lintian openssh-server vsftpd python3-pyftpdlib openssl
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
