#!/bin/sh
# The profile list with 2,000 profiles in 200 groups on the offscreen platform, in Release
# without sanitizers: five builds (median) and the repaint after each scrolled page.
# Usage: bench/profilelist_bench/run.sh [work folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=${1:-${TMPDIR:-/tmp}}/tolvane-profilelist-bench
build="$work/build"
mkdir -p "$work"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j3 --target profilelist_bench >/dev/null
rm -rf "$work/data"
export TOLVANE_DATA="$work/data"
"$build/profilelist_bench" 2>/dev/null
if [ "${KEEP:-0}" != 1 ]; then rm -rf "$work"; fi
