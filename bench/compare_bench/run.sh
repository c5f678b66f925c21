#!/bin/sh
# Compares two equal files of 1 GiB by bytes with run support and with cmp, both from the page
# cache (each side is read once before timing), and prints the best of three runs and the ratio.
# Usage: bench/compare_bench/run.sh [work folder]   (needs 2 GiB free there)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=${1:-${TMPDIR:-/tmp}}/tolvane-compare-bench
build="$work/build"
mkdir -p "$work"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j3 >/dev/null
a="$work/a.bin"
b="$work/b.bin"
if [ ! -f "$a" ] || [ "$(stat -c %s "$a")" -ne 1073741824 ]; then
  head -c 1073741824 /dev/urandom >"$a"
  cp "$a" "$b"
fi
cmp "$a" "$b"
best_cmp=
for i in 1 2 3; do
  t0=$(date +%s%N)
  cmp "$a" "$b"
  t=$(echo "scale=3; ($(date +%s%N) - $t0) / 1000000000" | bc)
  if [ -z "$best_cmp" ] || [ "$(echo "$t < $best_cmp" | bc)" = 1 ]; then best_cmp=$t; fi
done
ours=$("$build/compare_bench" "$a" "$b" 3)
echo "cmp:           $best_cmp s"
echo "CompareFiles:  $ours s"
printf "ratio:         %.2f\n" "$(echo "scale=4; $ours / $best_cmp" | bc)"
if [ "${KEEP:-0}" != 1 ]; then rm -rf "$work"; fi
