#!/usr/bin/env bash
# Runs the real game under Xvfb (1280 x 1024 unless --screen gives another
# size; no GPU: the display driver draws in software) for a number of seconds
# (default 40) in a scratch folder with the stand-in assets and a "replay.dat"
# of a whole game, so that the title's demo plays stage 1. Prints, for the
# title and for the demo's stage play, the share of one core used by the main
# thread and by the whole process (every thread: the display driver's too);
# how the game showed its picture and at what size (its log's "Screen:" line;
# SHMUP_PRESENT is passed on, to choose); its memory; and how closely the flips
# keep to the frame deadline over 600 frames of the title.
# Usage: scripts/measure-cpu.sh [--screen WIDTHxHEIGHT] [SECONDS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
screen=1280x1024
if [ "${1:-}" = --screen ]; then
    [[ ${2:-} =~ ^[0-9]+x[0-9]+$ ]] || { echo "measure-cpu: --screen takes WIDTHxHEIGHT, such as 1366x768"; exit 1; }
    screen=$2
    shift 2
fi
seconds=${1:-40}
build=$(realpath "${2:-build}")
name=measure-cpu
source scripts/game-under-xvfb.sh
PlaceWholeGameReplay
StartGameUnderXvfb
sleep "$seconds"
# Read before the end: the peak and present resident memory, and the threads.
memory=$(awk '/^(VmHWM|VmRSS|Threads):/ { printf "%s %s %s; ", $1, $2, $3 }' "/proc/$game/status")
EndGame
echo "memory: ${memory%; }"
grep -m1 '^Screen:' "$work/game/AppLog.txt" || true
# After the first line ("path ..."), one line per flip: began, shown,
# main-thread CPU, process CPU (microseconds).
awk -v step=16666 -v first=122 -v count=600 '
    NR == 1 { printf "picture shown through the %s\n", $2; next }
    { n = NR - 1; began[n] = $1; shown[n] = $2; cpu[n] = $3; all[n] = $4 }
    function share(what, from, to) {
        if (to > n) to = n
        if (to <= from) return sprintf("%s: n/a (run longer)", what)
        return sprintf("%s: main thread %.1f%%, whole process %.1f%% of a core (frames %d-%d)", what,
            100 * (cpu[to] - cpu[from]) / (shown[to] - shown[from]),
            100 * (all[to] - all[from]) / (shown[to] - shown[from]), from, to)
    }
    # Frames first..first+count-1: the intervals between flips, and how late
    # each flip comes against a grid of fixed steps laid on the earliest one.
    function spread(what, t,    i, j, d, sum, sq, lo, hi, mean, late, sorted, k, earliest) {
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
        k = 0
        for (i = first; i < first + count; i++) {
            # Insertion sort: the awk Debian ships has no sort of its own.
            d = late[i] - earliest
            for (j = ++k; j > 1 && sorted[j - 1] > d; j--) sorted[j] = sorted[j - 1]
            sorted[j] = d
        }
        mean = sum / (count - 1)
        printf "%s over %d frames: interval mean %.0f us, sd %.0f, min %d, max %d; late by median %d us, 99th percentile %d, max %d\n",
            what, count, mean, sqrt(sq / (count - 1) - mean * mean), lo, hi,
            sorted[int(count / 2)], sorted[int(count * 0.99)], sorted[count]
    }
    END {
        # The loading screen is flip 1; the title shows from flip 2 for 851
        # frames, then the demo starts the recorded game, whose stage play
        # begins at flip 975.
        print share("title", 62, 842)
        print share("stage play in the demo", 1000, n)
        if (n < first + count) { print "flip times: too few frames (run longer)"; exit }
        if (began[first] > 0) spread("flips begun", began)
        spread("flips shown", shown)
    }' "$work/flips"
