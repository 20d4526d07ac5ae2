#!/usr/bin/env bash
# Builds and runs the benchmarks, then times whole vendix-form runs against baselines taken in the
# same run: a large session for `generate`, pages of 5 MB and 50 MB for `read` and `insert`.
# SKIP_BUILD=1 uses the build folder as it is; BUILD_DIR chooses it (default build/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
[ "${SKIP_BUILD:-0}" = 1 ] || "$root/scripts/build.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Each benchmark that has a baseline measures it in the same iterations and prints it beside its
# own figure (memchr_ms / x_memchr, memcpy_ms / x_memcpy); the copies of the output feed the
# growth lines.
for b in "$build"/bench/*_bench; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.5 --benchmark_counters_tabular=true | tee "$work/$(basename "$b").txt"
done
# Growth from 1 MB to 50 MB: linear work takes 50x the time for 50x the bytes.
for family in BM_ReplaceAll BM_ReadAndInsertInForm BM_ReadAndInsertAtText BM_CopyPage; do
  cat "$work"/*_bench.txt 2>/dev/null | awk -v f="$family" '
    $3 == "ms" && $1 ~ "^" f "/1(/|$)" { small = $2 }
    $3 == "ms" && $1 ~ "^" f "/50(/|$)" { large = $2 }
    END { if (small > 0 && large > 0)
            printf "%s growth, 1 MB -> 50 MB: %.2f ms -> %.2f ms, %.1fx the time for 50x the bytes\n", f, small, large, large / small }'
done

vf="$build/apps/vendix-form/vendix-form"
export XDG_CONFIG_HOME="$work/config"
"$vf" config ClientCode test > /dev/null

# The best of five wall-clock times of a command, in seconds (other programs share the machine,
# and the same run varies by half on it); its standard output goes to the file $out, or nowhere.
best_of_5() {
  local best="" start end t
  for _ in 1 2 3 4 5; do
    start=$(date +%s.%N)
    "$@" > "${out:-/dev/null}"
    end=$(date +%s.%N)
    t=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}

# `generate` on 10,000 products with 5 options each (about 5 MB of JSON, 14 MB of HTML).
session="$work/session.json"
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
echo "baseline: cat session > copy: $(best_of_5 sh -c 'cat "$1" > "$2"' - "$session" "$work/copy") s"
for layout in --single --multi; do
  # The HTML goes to a file, as a user's would: the write is part of the run.
  echo "vendix-form generate, 10,000 products, $layout: $(out="$work/generated.html" best_of_5 "$vf" generate "$session" $layout) s"
  "$build/bench/generate_split" "$session" $layout "$work/out.html"
done

# Pages with the product form in the middle; the cursor in its quantity line.
form="$work/form.html"
"$vf" generate "$root/examples/tshirt.json" > "$form"
for mb in 5 50; do
  page="$work/page$mb.html"
  half="$work/half"
  awk -v bytes=$((mb * 1024 * 1024 / 2)) 'BEGIN {
    p = "<p>Cotton <b>shirts</b> in every size, see <a href=\"/sizes.html\">the size table</a>.</p>\r\n";
    for (n = 0; n < bytes; n += length(p)) printf "%s", p }' > "$half"
  printf '<html>\r\n<head><title>Shirts</title></head>\r\n<body>\r\n' > "$page"
  cat "$half" >> "$page"
  at=$(( $(stat -c %s "$page") + $(grep -b -o 'Qty:' "$form" | head -1 | cut -d: -f1) ))
  cat "$form" "$half" >> "$page"
  printf '</body>\r\n</html>\r\n' >> "$page"
  "$vf" read "$page" --at "$at" > "$work/s.json"
  cp "$page" "$work/edit.html"
  base=$(best_of_5 sh -c 'cat "$1" > "$2"' - "$page" "$work/copy")
  echo "$mb MB page: baseline cat page > copy: $base s"
  # --in-place makes the page durable before it replaces it; so does this baseline.
  durable=$(best_of_5 sh -c 'cat "$1" > "$2" && sync "$2"' - "$page" "$work/copy")
  echo "$mb MB page: baseline cat page > copy, then sync copy: $durable s"
  for run in "read:$vf read $page --at $at" \
             "insert to stdout:$vf insert $page --at $at --session $work/s.json" \
             "insert -o:$vf insert $page --at $at --session $work/s.json -o $work/out.html" \
             "insert --in-place:$vf insert $work/edit.html --at $at --session $work/s.json --in-place"; do
    out="$work/stdout.html" t=$(best_of_5 ${run#*:})
    ratio=$(awk -v t="$t" -v b="$base" 'BEGIN { printf "%.1f", t / b }')
    case "$run" in
      insert\ --in-place:*) ratio="$ratio""x the copy, $(awk -v t="$t" -v b="$durable" 'BEGIN { printf "%.1f", t / b }')x the synced copy" ;;
      *) ratio="$ratio""x the copy" ;;
    esac
    echo "$mb MB page: ${run%%:*}: $t s ($ratio)"
  done
  cmp -s "$page" "$work/edit.html" || echo "$mb MB page: insert --in-place changed the page" >&2
done
