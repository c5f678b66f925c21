#!/bin/sh
# The scheduler window with 2,000 task rows on the offscreen platform: the time until the rows
# show, a rebuild of the list handed to the window, a sort by a title click, and the wake-ups of
# the idle scheduler over some seconds. Builds an optimised tree without sanitizers.
# Usage: bench/schedulerwindow_bench/run.sh [idle seconds]
set -eu
REPO=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${BUILD:-$REPO/build-bench}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cmake -S "$REPO" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_SANITIZE=OFF >/dev/null
cmake --build "$BUILD" -j3 --target schedulerwindow_bench >/dev/null
TOLVANE_DATA="$WORK/data" XDG_RUNTIME_DIR="$WORK" "$BUILD/bin/schedulerwindow_bench" 2000 "${1:-10}"
