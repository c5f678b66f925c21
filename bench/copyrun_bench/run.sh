#!/bin/sh
# Builds the program as shipped (Release, no sanitizers, a build folder of its own) and the
# copy-run benchmark, and runs the benchmark on the program. No tuning switch is set: one set in
# the caller's environment is named in the first line of the output.
# Usage: bench/copyrun_bench/run.sh [work folder] [files[,files...]] [big]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=${1:-${TMPDIR:-/tmp}/tolvane-copyrun-bench}
build="${TMPDIR:-/tmp}/tolvane-copyrun-bench-build"
program="${TMPDIR:-/tmp}/tolvane-copyrun-bench-program"
cmake -S "$here/../.." -B "$program" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$program" -j3 --target tolvane >/dev/null
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j3 --target copyrun_bench floor_copy floor_walk >/dev/null
# CPUS=0,1 (a list for taskset -c) pins the benchmark, and with it every command it runs.
TOLVANE=${TOLVANE:-$program/bin/tolvane} FLOOR_COPY="$build/floor_copy" FLOOR_WALK="$build/floor_walk" \
    ${CPUS:+taskset -c "$CPUS"} "$build/copyrun_bench" "$work" "${2:-100000}" "${3:-}"
