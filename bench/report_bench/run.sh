#!/bin/sh
# The report pane's commands on a report of 200,000 rows in 10,000 folders, offscreen, in
# Release without sanitizers: attach, open all, sort, each clean-up, open the folders with
# actions, paging with the partner tree following, the pointer moving over the rows (a tooltip
# built on each new row, nothing within a row), building a row's context menu, and the memory
# per row of both sides with every folder open. Each command's figure is the median of three
# runs (targets: 300 ms per command, 16 ms per page, 200 bytes per row).
# Usage: bench/report_bench/run.sh [work folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=${1:-${TMPDIR:-/tmp}}/tolvane-report-bench
build="$work/build"
mkdir -p "$work"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j3 --target report_bench >/dev/null
export TOLVANE_DATA="$work/data"
"$build/report_bench"
if [ "${KEEP:-0}" != 1 ]; then rm -rf "$work"; fi
