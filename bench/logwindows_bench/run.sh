#!/bin/sh
# The log pane with 200,000 rows (fill, errors only, all lines, scrolling, clear) and the text
# editor opening a 20 MB log with its end in view, offscreen, against plain Qt peers measured in
# the same run. Builds an optimised tree without sanitizers; the log is kept in $BENCH_DIR.
set -eu
REPO=$(cd "$(dirname "$0")/../.." && pwd)
BENCH_DIR=${BENCH_DIR:-/tmp/tolvane-logwindows-bench}
BUILD=${BUILD:-$REPO/build-bench}
RUNS=${RUNS:-5}

cmake -S "$REPO" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_SANITIZE=OFF >/dev/null
cmake --build "$BUILD" -j3 --target logwindows_bench >/dev/null

mkdir -p "$BENCH_DIR"
if [ ! -f "$BENCH_DIR/protokoll.log" ]; then
    python3 - "$BENCH_DIR/protokoll.log" <<'PY'
import sys
with open(sys.argv[1], "wb") as f:
    i = 0
    while f.tell() < 20 * 1024 * 1024:
        f.write(b"17/12/2026 18:%02d:%02d - Datei 'ordner/unterordner/datei%07d.txt' kopiert\r\n" % (i // 60 % 60, i % 60, i))
        i += 1
PY
fi

QT_QPA_PLATFORM=offscreen "$BUILD/bin/logwindows_bench" "$BENCH_DIR/protokoll.log" "$RUNS"
