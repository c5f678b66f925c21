#!/bin/sh
# Builds the copy-run benchmark (Release, no sanitizers) and runs it.
# Usage: bench/copyrun_bench/run.sh [work folder] [files[,files...]] [big]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=${1:-${TMPDIR:-/tmp}/tolvane-copyrun-bench}
build="${TMPDIR:-/tmp}/tolvane-copyrun-bench-build"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j3 --target copyrun_bench >/dev/null
"$build/copyrun_bench" "$work" "${2:-100000}" "${3:-}"
