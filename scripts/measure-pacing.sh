#!/usr/bin/env bash
# Runs the real game under Xvfb (1280 x 1024, no GPU) on its title, takes the
# input focus away from it for 4 seconds (another window takes it, as when the
# player switches away) and gives it back; then stops the process for 3 seconds
# (SIGSTOP, as Ctrl-Z or a debugger would) and lets it go on (SIGCONT). Prints,
# for the flips after each pause, how many came within 8 ms of the one before
# (a race through the paused time) and their mean interval over the 2 seconds
# after it, both by when each flip began (right after its frame's deadline) and
# by when its picture was handed to the display. SHMUP_PRESENT is passed on.
# Usage: scripts/measure-pacing.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
name=measure-pacing
screen=1280x1024
source scripts/game-under-xvfb.sh
StartGameUnderXvfb
sleep 8 # the loading and the title's first seconds
DISPLAY=$display "$build/shmup-focus-away" 4
sleep 3
kill -STOP "$game"
sleep 3
kill -CONT "$game"
sleep 3
EndGame

# After the first line ("path ..."), one line per flip: began, shown,
# main-thread CPU, process CPU (microseconds). A pause is a gap of over half a
# second after the title has run a while.
awk -v fast=8000 -v after=2000000 '
    NR == 1 { printf "picture shown through the %s\n", $2; next }
    { n = NR - 1; began[n] = $1; shown[n] = $2 }
    function report(what, t, from,    i, races, count) {
        races = 0
        for (i = from + 1; i <= n && t[i] - t[from] <= after; i++) {
            races += t[i] - t[i - 1] < fast
        }
        count = i - 1 - from
        printf "  %s: %d of %d flips within %d ms of the one before; mean interval %.1f ms\n",
            what, races, count, fast / 1000, (t[i - 1] - t[from]) / count / 1000
    }
    END {
        pauses = 0
        for (i = 120; i <= n; i++) {
            if (began[i] - began[i - 1] < 500000) continue
            printf "%s for %.2f s; in the 2 s after:\n",
                ++pauses == 1 ? "focus away" : "process stopped", (began[i] - began[i - 1]) / 1e6
            report("flips begun", began, i)
            report("flips shown", shown, i)
        }
        if (pauses != 2) printf "expected two pauses, found %d\n", pauses
    }' "$work/flips"
