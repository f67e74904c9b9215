#!/usr/bin/env bash
# Runs a build's tests as ./test.sh does, RUNS times in a row, each as on a
# fresh machine (Mesa's shader cache emptied first), optionally with HOGS busy
# loops beside them to stand for a busy one. Prints a line per run (its time
# and the tests that failed) and the count of failing runs; exits 1 if any
# failed. Each run's output is kept in the folder it names at the end.
# Usage: scripts/test-loop.sh [RUNS] [BUILD_DIR] [HOGS]
#   BUILD_DIR: build (the default) or build-asan, after one ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
build=${2:-build}
hogs=${3:-0}
[ -f "$build/CTestTestfile.cmake" ] || { echo "test-loop: no tests in $build (run ./test.sh first)"; exit 1; }

export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
cache=${XDG_CACHE_HOME:-$HOME/.cache}
logs=$(mktemp -d "${TMPDIR:-/tmp}/test-loop.XXXXXX")

hogPids=()
trap 'kill "${hogPids[@]}" 2>/dev/null || true' EXIT
for ((i = 0; i < hogs; i++)); do
    (while :; do :; done) &
    hogPids+=($!)
done

failing=0
for ((run = 1; run <= runs; run++)); do
    rm -rf "$cache/mesa_shader_cache" "$cache/mesa_shader_cache_db"
    start=$SECONDS
    status=passed
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)" >"$logs/run$run.log" 2>&1 ||
        { status=failed; failing=$((failing + 1)); }
    # ctest lists skipped tests in the same form, so read only its failed list.
    failed=$(awk '/^The following tests FAILED:/ { on = 1; next }
        on && / - / { sub(/^[[:space:]]*[0-9]+ - /, ""); sub(/ \([^)]*\)$/, ""); printf "%s ", $0 }' \
        "$logs/run$run.log")
    echo "run $run: $status in $((SECONDS - start)) s ${failed}"
done
echo "$failing of $runs runs failed ($build, $hogs busy loops beside); logs in $logs"
((failing == 0))
