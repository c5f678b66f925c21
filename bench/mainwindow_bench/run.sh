#!/bin/sh
# The main window's start to its first paint on the offscreen platform: five starts of a fresh
# process each, in Release without sanitizers; prints each start and the median (target: under
# 300 ms). Usage: bench/mainwindow_bench/run.sh [work folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=${1:-${TMPDIR:-/tmp}}/tolvane-mainwindow-bench
build="$work/build"
mkdir -p "$work"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j3 --target mainwindow_bench >/dev/null
export TOLVANE_DATA="$work/data"
times=
for i in 1 2 3 4 5; do
  t=$("$build/mainwindow_bench" 2>/dev/null)
  echo "start $i: $t ms"
  times="$times $t"
done
median=$(printf '%s\n' $times | sort -n | sed -n 3p)
echo "median:  $median ms (target < 300 ms)"
if [ "${KEEP:-0}" != 1 ]; then rm -rf "$work"; fi
