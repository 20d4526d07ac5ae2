#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers and runs each for a while (default 60 s).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
"$root/scripts/install-deps.sh" clang-14
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link" \
  -DVENDIX_BUILD_FUZZ=ON -DVENDIX_BUILD_TESTS=OFF -DVENDIX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target page_fuzz ini_fuzz session_fuzz
cd "$build"  # -jobs writes each run's log (fuzz-0.log) here
for target in page ini session; do
  corpus="$build/corpus-$target"
  mkdir -p "$corpus"
  "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=65536 -jobs=1 -dict="$root/fuzz/vendix.dict" \
    -artifact_prefix="$build/$target-" "$corpus" "$root/fuzz/seeds/$target" || status=$?
  mv fuzz-0.log "$target-fuzz.log"
  echo "$target: $(grep -E '^#[0-9]+' "$target-fuzz.log" | tail -1)"
  grep -E 'fuzz property failed|SUMMARY' "$target-fuzz.log" || true
done
exit "${status:-0}"
