#!/bin/sh
# The program options window opened over a main window with 2,000 profiles (offscreen): the time
# from the request to the window shown. Builds an optimised tree without sanitizers.
set -eu
REPO=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${BUILD:-$REPO/build-bench}
RUNS=${RUNS:-5}
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT

cmake -S "$REPO" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_SANITIZE=OFF >/dev/null
cmake --build "$BUILD" -j3 --target options_bench >/dev/null
"$BUILD/bin/options_bench" "$DATA" 2000 "$RUNS"
