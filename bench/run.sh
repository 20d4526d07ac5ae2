#!/usr/bin/env bash
# Builds and runs the benchmarks, then times whole vendix-form runs on a large session.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/build.sh"
for b in "$build"/bench/*_bench; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.5
done

# The whole `vendix-form generate` process on 10,000 products with 5 options each.
session="$(mktemp --suffix=.json)"
trap 'rm -f "$session"' EXIT
awk 'BEGIN {
  printf "{\"settings\": {\"clientCode\": \"test\"}, \"products\": [\n";
  for (i = 0; i < 10000; i++) {
    printf "%s{\"name\": \"Product %d\", \"price\": \"12.95\", \"partNo\": \"P%d\", \"weight\": \"2\", \"shipping\": \"5\", \"options\": [", (i ? "," : ""), i, i;
    printf "{\"name\": \"Size\", \"type\": \"Drop Down List\", \"value\": \"S:partno=A21b,price=12;M:price=12;L:price=13\"},";
    printf "{\"name\": \"Color\", \"type\": \"Radio Buttons\", \"value\": \"Red:partno=B631a;Blue;Green\"},";
    printf "{\"name\": \"Gift Wrapped\", \"type\": \"Check Box\", \"value\": \"Yes:price=+2;No\"},";
    printf "{\"name\": \"Name On Back\", \"type\": \"Text Box\", \"value\": \"\"},";
    printf "{\"name\": \"Greeting Card Message\", \"type\": \"Multi-line Text Box\", \"value\": \"29;3\"}]}\n";
  }
  printf "]}\n" }' > "$session"
export XDG_CONFIG_HOME="$(mktemp -d)"
for layout in --single --multi; do
  start=$(date +%s.%N)
  "$build/apps/vendix-form/vendix-form" generate "$session" $layout > /dev/null
  end=$(date +%s.%N)
  echo "vendix-form generate, 10,000 products, $layout: $(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }') s"
done
rm -rf "$XDG_CONFIG_HOME"
