#!/usr/bin/env bash
# Runs the real game under Xvfb for a number of seconds (default 30) in a
# scratch folder with the stand-in assets, then prints the main thread's share
# of one core on the title (its first 14 seconds) and after it (the demo), and
# how closely the flips keep to the frame deadline over 600 frames.
# Usage: scripts/measure-cpu.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=$(realpath "${2:-build}")
for tool in Xvfb c++; do
    command -v "$tool" >/dev/null || { echo "measure-cpu: $tool is needed (run ./test.sh first)"; exit 1; }
done
[ -x "$build/shmup" ] && [ -d "$build/assets/bmp" ] ||
    { echo "measure-cpu: build the game first (./test.sh or ./play.sh)"; exit 1; }

work=$(mktemp -d)
cleanup() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
    [ -n "${xserver:-}" ] && kill "$xserver" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

c++ -O2 -shared -fPIC -o "$work/flip_log.so" tools/measure/flip_log.cpp -ldl
for folder in bmp snd mp3 mid; do
    ln -s "$build/assets/$folder" "$work/$folder"
done

# -displayfd: the server picks a free display and tells its number.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null &
xserver=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "measure-cpu: Xvfb did not start"; exit 1; }
display=:$(cat "$work/display")

(cd "$work" && DISPLAY=$display SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=$work \
    SHMUP_FLIP_LOG=$work/flips LD_PRELOAD=$work/flip_log.so exec "$build/shmup") &
game=$!
sleep "$seconds"
kill -TERM "$game"
wait "$game" || true
game=

[ -s "$work/flips" ] || { echo "measure-cpu: the game showed no frame"; exit 1; }
# One line per flip: began, shown, main-thread CPU (microseconds).
awk -v step=16666 -v first=122 -v count=600 '
    { began[NR] = $1; shown[NR] = $2; cpu[NR] = $3 }
    function share(from, to) {
        if (to > NR) to = NR
        if (to <= from) return "n/a (run longer)"
        return sprintf("%.1f%% of a core (frames %d-%d)", 100 * (cpu[to] - cpu[from]) / (shown[to] - shown[from]), from, to)
    }
    # Frames first..first+count-1: the intervals between flips, and how late
    # each flip comes against a grid of fixed steps laid on the earliest one.
    function spread(what, t,    i, j, d, sum, sq, lo, hi, mean, late, sorted, n, earliest) {
        sum = 0; sq = 0; lo = 1e18; hi = -1e18; earliest = 1e18
        for (i = first + 1; i < first + count; i++) {
            d = t[i] - t[i - 1]; sum += d; sq += d * d
            if (d < lo) lo = d
            if (d > hi) hi = d
        }
        for (i = first; i < first + count; i++) {
            late[i] = t[i] - (i - first) * step
            if (late[i] < earliest) earliest = late[i]
        }
        n = 0
        for (i = first; i < first + count; i++) {
            # Insertion sort: the awk Debian ships has no sort of its own.
            d = late[i] - earliest
            for (j = ++n; j > 1 && sorted[j - 1] > d; j--) sorted[j] = sorted[j - 1]
            sorted[j] = d
        }
        mean = sum / (count - 1)
        printf "%s over %d frames: interval mean %.0f us, sd %.0f, min %d, max %d; late by median %d us, 99th percentile %d, max %d\n",
            what, count, mean, sqrt(sq / (count - 1) - mean * mean), lo, hi,
            sorted[int(count / 2)], sorted[int(count * 0.99)], sorted[count]
    }
    END {
        # The loading screen is flip 1; the title shows from flip 2 for 851 frames.
        printf "main thread on the title: %s\n", share(62, 842)
        printf "main thread in the demo:  %s\n", share(902, NR)
        if (NR < first + count) { print "flip times: too few frames (run longer)"; exit }
        if (began[first] > 0) spread("flips begun", began)
        spread("flips shown", shown)
    }' "$work/flips"
