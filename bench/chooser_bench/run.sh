#!/bin/sh
# The folder chooser opened at a folder of 50,000 files (offscreen): time to the tree's first
# paint, time until every entry is listed, and the longest event-loop stall while it loads.
# Builds an optimised tree without sanitizers; the folder is kept in $BENCH_DIR for later runs.
set -eu
REPO=$(cd "$(dirname "$0")/../.." && pwd)
BENCH_DIR=${BENCH_DIR:-/tmp/tolvane-chooser-bench}
BUILD=${BUILD:-$REPO/build-bench}
RUNS=${RUNS:-5}

cmake -S "$REPO" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_SANITIZE=OFF >/dev/null
cmake --build "$BUILD" -j3 --target chooser_bench >/dev/null

if [ ! -f "$BENCH_DIR/.done" ]; then
    rm -rf "$BENCH_DIR"
    mkdir -p "$BENCH_DIR/gross"
    python3 - "$BENCH_DIR/gross" <<'PY'
import os, sys
for i in range(50000):
    open(os.path.join(sys.argv[1], "datei%05d.dat" % i), "wb").close()
PY
    touch "$BENCH_DIR/.done"
fi

ls -f "$BENCH_DIR/gross" >/dev/null  # warm the cache
QT_QPA_PLATFORM=offscreen "$BUILD/bin/chooser_bench" "$BENCH_DIR/gross" "$RUNS"
