#!/bin/sh
# The scheduler window with 2,000 task rows on the offscreen platform, in Release without
# sanitizers: the time until the rows show, a rebuild of the list, a sort by a title click, and
# the wake-ups of the idle scheduler over some seconds.
# Usage: bench/schedulerwindow_bench/run.sh [idle seconds] [work folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=${2:-${TMPDIR:-/tmp}}/tolvane-schedulerwindow-bench
build="$work/build"
mkdir -p "$work"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j3 --target schedulerwindow_bench >/dev/null
rm -rf "$work/data"
TOLVANE_DATA="$work/data" "$build/schedulerwindow_bench" 2000 "${1:-10}"
if [ "${KEEP:-0}" != 1 ]; then rm -rf "$work"; fi
