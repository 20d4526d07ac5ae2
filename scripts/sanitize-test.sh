#!/usr/bin/env bash
# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ASAN_BUILD_DIR:-$root/build-asan}"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVENDIX_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" >/dev/null
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1
# The package test is left out: it checks the .deb of the release build, not of this one. So are
# the tests that start Qt WebEngine (label webengine): the engine's own code trips AddressSanitizer
# (a new-delete-type-mismatch inside libQt6WebEngineCore when a page goes); the editor's and the
# wizard's tests of the preview use a fake and stay in.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -LE 'package|webengine'
