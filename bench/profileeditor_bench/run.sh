#!/bin/sh
# The profile editor opened on a profile, each copy mode chosen, and a profile with 5,000 file and
# 5,000 folder filters opened and scrolled (offscreen). Builds an optimised tree without
# sanitizers.
set -eu
REPO=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${BUILD:-$REPO/build-bench}
RUNS=${RUNS:-5}
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT

cmake -S "$REPO" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_SANITIZE=OFF >/dev/null
cmake --build "$BUILD" -j3 --target profileeditor_bench >/dev/null
"$BUILD/bin/profileeditor_bench" "$DATA" 5000 "$RUNS"
