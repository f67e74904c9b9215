#!/usr/bin/env bash
# Fuzzes the readers of outside data with libFuzzer (clang, with the address
# and undefined-behaviour sanitizers): "score.dat", "replay.dat", snapshots
# and the runner's input scripts. Each target runs SECONDS (default 60), two
# at a time, from its seed corpus in tests/fuzz/NAME; new inputs it finds stay
# in build-fuzz/corpus/NAME. A finding is written to build-fuzz/findings/NAME:
# fix the fault, and keep the input as tests/fuzz/NAME/crashes/NAME-... so the
# test command replays it.
# Usage: scripts/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(score_file replay_file snapshot input_script)

for p in clang libclang-rt-dev; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
        if [ "$(id -u)" = 0 ]; then
            apt-get update -qq
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang libclang-rt-dev >/dev/null
            break
        fi
        echo "Missing $p. Run as root: apt-get install -y clang libclang-rt-dev"
        exit 1
    fi
done

build=build-fuzz
CC=clang CXX=clang++ scripts/setup.sh "$build" -DSHMUP_FUZZ=ON -DSHMUP_BENCH=OFF \
    -- "${targets[@]/#/fuzz-}" >/dev/null

# The replay file target reads a whole "replay.dat" (204,004 bytes), the
# snapshot target whole snapshots (3.8 MB).
max_len() {
    case $1 in
    replay_file) echo 204100 ;;
    snapshot) echo 4194304 ;;
    *) echo 4096 ;;
    esac
}

run() {
    local name=$1
    mkdir -p "$build/corpus/$name" "$build/findings/$name"
    "$build/fuzz-$name" -max_total_time="$seconds" -max_len="$(max_len "$name")" \
        -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$name/" \
        "$build/corpus/$name" "tests/fuzz/$name" >"$build/$name.log" 2>&1 || true
    local runs rate coverage found
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$name.log")
    rate=$(sed -n 's/.*DONE .* exec\/s: \([0-9]*\).*/\1/p' "$build/$name.log")
    coverage=$(sed -n 's/.*DONE *\(cov: [0-9]* ft: [0-9]* corp: [^ ]*\).*/\1/p' "$build/$name.log")
    found=$(find "$build/findings/$name" -type f | wc -l)
    echo "$name: ${runs:-?} executions in ${seconds} s (${rate:-?}/s; ${coverage:-no coverage figures}), $found finding(s)"
}

# Two at a time: the machine is shared.
running=0
for name in "${targets[@]}"; do
    run "$name" &
    running=$((running + 1))
    if ((running == 2)); then
        wait -n
        running=$((running - 1))
    fi
done
wait

findings=$(find "$build/findings" -type f | wc -l)
if ((findings)); then
    echo "Findings (logs in $build/NAME.log):"
    find "$build/findings" -type f
    exit 1
fi
