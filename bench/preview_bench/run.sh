#!/bin/sh
# Copy preview against rsync on a tree of 100,000 files in 5,000 folders that is identical on both
# sides (a 1:1 profile with nothing to do). Builds an optimised tree without sanitizers, makes the
# trees (kept in $BENCH_DIR for later runs), warms the caches, then times one run of each with
# /usr/bin/time -v and prints the ratio and the peak memory.
set -eu
REPO=$(cd "$(dirname "$0")/../.." && pwd)
BENCH_DIR=${BENCH_DIR:-/tmp/tolvane-preview-bench}
BUILD=${BUILD:-$REPO/build-bench}

cmake -S "$REPO" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_SANITIZE=OFF >/dev/null
cmake --build "$BUILD" -j3 --target preview_bench >/dev/null

if [ ! -f "$BENCH_DIR/.done" ]; then
    rm -rf "$BENCH_DIR"
    mkdir -p "$BENCH_DIR/src"
    python3 - "$BENCH_DIR/src" <<'PY'
import os, sys
root = sys.argv[1]
# 50 top folders x 100 subfolders = 5,000 folders (plus the 50), 20 files each = 100,000 files.
for a in range(50):
    for b in range(100):
        d = os.path.join(root, "ordner%02d" % a, "unter%03d" % b)
        os.makedirs(d)
        for c in range(20):
            with open(os.path.join(d, "datei%02d.dat" % c), "wb") as f:
                f.write(b"x" * (100 + c))
PY
    cp -a "$BENCH_DIR/src" "$BENCH_DIR/dst"
    touch "$BENCH_DIR/.done"
fi

export TOLVANE_DATA="$BENCH_DIR/data"
mkdir -p "$TOLVANE_DATA"
# Warm the caches for both.
rsync -a --delete --dry-run "$BENCH_DIR/src/" "$BENCH_DIR/dst/" >/dev/null
"$BUILD/bin/preview_bench" "$BENCH_DIR/src" "$BENCH_DIR/dst" >/dev/null

measure() {
    /usr/bin/time -v "$@" 2>"$BENCH_DIR/time.txt" >"$BENCH_DIR/out.txt"
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$BENCH_DIR/time.txt" |
        awk -F: '{ if (NF == 3) print $1*3600 + $2*60 + $3; else print $1*60 + $2 }')
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$BENCH_DIR/time.txt")
    echo "$wall $rss"
}

set -- $(measure rsync -a --delete --dry-run "$BENCH_DIR/src/" "$BENCH_DIR/dst/")
rsync_s=$1 rsync_kb=$2
set -- $(measure "$BUILD/bin/preview_bench" "$BENCH_DIR/src" "$BENCH_DIR/dst")
prev_s=$1 prev_kb=$2
cat "$BENCH_DIR/out.txt"
echo "rsync -a --delete --dry-run: ${rsync_s} s, peak ${rsync_kb} KB"
echo "copy preview:                ${prev_s} s, peak ${prev_kb} KB"
awk -v p="$prev_s" -v r="$rsync_s" -v kb="$prev_kb" 'BEGIN {
    printf "ratio preview / rsync: %.2f (target at most 0.5); peak memory %.1f MB (target under 100 MB)\n",
           (r > 0 ? p / r : 0), kb / 1024 }'
