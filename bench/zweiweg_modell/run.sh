#!/bin/bash
# Runs the model test of two-way histories (ZweiwegModell in tests/copyrun) for many rounds: by
# default 10,000 rounds, split over JOBS processes (default 4), each with a seed of its own.
# Every process prints its rounds, its seed and whether anything was lost; the script ends with
# the total and exits non-zero when a process found a fault (its output names seed and round,
# the history and both trees, so that TOLVANE_ZWEIWEG_SEED=<seed> reproduces it).
#
#     bench/zweiweg_modell/run.sh [build folder] [rounds]
#
# The build folder (default build-test) must hold bin/test_copyrun. Environment: JOBS=n
# processes, SEED=n the first seed (the processes take SEED, SEED+1, ...).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-test}
rounds=${2:-10000}
jobs=${JOBS:-4}
seed=${SEED:-1}
test=$build/bin/test_copyrun
[ -x "$test" ] || { echo "no $test: build the tests first (cmake --build $build --target test_copyrun)" >&2; exit 2; }
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
start=$(date +%s)
pids=()
for ((i = 0; i < jobs; i++)); do
    n=$((rounds / jobs + (i < rounds % jobs ? 1 : 0)))
    TOLVANE_ZWEIWEG_RUNDEN=$n TOLVANE_ZWEIWEG_SEED=$((seed + i)) \
        "$test" --gtest_filter='ZweiwegModell.*' >"$log/$i.txt" 2>&1 &
    pids+=($!)
done
failed=0
for ((i = 0; i < jobs; i++)); do
    if ! wait "${pids[$i]}"; then
        failed=1
        echo "--- process $i (seed $((seed + i))) found a fault:"
        awk 'NR <= 200' "$log/$i.txt"
    else
        grep '\[ ZweiwegModell \]' "$log/$i.txt" || true
    fi
done
echo "ZweiwegModell: $rounds rounds in $jobs processes, $(($(date +%s) - start)) s: $([ $failed = 0 ] && echo "nothing lost" || echo "FAULT FOUND")"
exit $failed
