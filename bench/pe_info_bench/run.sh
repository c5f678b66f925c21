#!/bin/sh
# The profile editor opened while the task folder holds 500 task files (offscreen): the time from
# the request to the editor shown with its task list. Builds an optimised tree without sanitizers.
set -eu
REPO=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${BUILD:-$REPO/build-bench}
RUNS=${RUNS:-5}
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT

cmake -S "$REPO" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_SANITIZE=OFF >/dev/null
cmake --build "$BUILD" -j3 --target pe_info_bench >/dev/null
"$BUILD/bin/pe_info_bench" "$DATA" 500 "$RUNS"
