#!/bin/sh
# Closing the main window with 5,000 profiles in 500 folders, 2,000 of them ticked and every
# second folder open: the time to save the list's state, against writing each key on its own.
# Release, offscreen. Usage: bench/pliste_bench/run.sh [runs] [work folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
runs=${1:-5}
work=${2:-${TMPDIR:-/tmp}}/tolvane-pliste-bench
build="$work/build"
mkdir -p "$work"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j3 --target pliste_bench >/dev/null
rm -rf "$work/data" "$work/config"
export TOLVANE_DATA="$work/data" XDG_CONFIG_HOME="$work/config"
"$build/pliste_bench" "$runs"
echo "target: under 1000 ms"
if [ "${KEEP:-0}" != 1 ]; then rm -rf "$work"; fi
