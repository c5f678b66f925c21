#!/bin/sh
# Builds the scheduler benchmark (Release, no sanitizers) and runs it.
# Usage: bench/scheduler_bench/run.sh [seconds of the idle loop] [seconds of the per-second tick]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=${TMPDIR:-/tmp}/tolvane-scheduler-bench
build="${TMPDIR:-/tmp}/tolvane-scheduler-bench-build"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j3 --target scheduler_bench >/dev/null
"$build/scheduler_bench" "$work" "${1:-600}" "${2:-60}"
