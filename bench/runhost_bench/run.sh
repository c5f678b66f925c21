#!/bin/sh
# The main window's event-loop delay while it hosts a copy preview and a copy run over a tree of
# generated files (default 100,000 in 1,000 folders), and scrolling a log pane of 100,000 lines.
# Release, offscreen. Usage: bench/runhost_bench/run.sh [files] [work folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
files=${1:-100000}
work=${2:-${TMPDIR:-/tmp}}/tolvane-runhost-bench
build="$work/build"
mkdir -p "$work"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j3 --target runhost_bench >/dev/null
rm -rf "$work/q" "$work/z" "$work/data"
mkdir -p "$work/q" "$work/z"
python3 - "$work/q" "$files" <<'PY'
import os, sys
root, n = sys.argv[1], int(sys.argv[2])
for i in range(n):
    d = os.path.join(root, "d%04d" % (i // 100))
    if i % 100 == 0:
        os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "f%06d.txt" % i), "w") as f:
        f.write("x" * (i % 97))
PY
export TOLVANE_DATA="$work/data"
echo "runhost_bench: $files files"
"$build/runhost_bench" "$work/q" "$work/z" 100000
echo "target: event-loop delay under 100 ms"
if [ "${KEEP:-0}" != 1 ]; then rm -rf "$work"; fi
