#!/usr/bin/env bash
# Runs the real game under Xvfb (1280 x 1024, no GPU) on its title and takes
# the input focus away from it for SECONDS (default 20), as when the player
# switches to another window; prints the share of one core the whole process
# (every thread: the sound's too) used while it stood still, over all but the
# first and last two seconds away. Twice: as it is, and with a virtual game
# controller attached (a module loaded into the game, as a gamepad plugged
# in), which SDL polls while the game reads it. SHMUP_PRESENT is passed on.
# Usage: scripts/measure-inactive.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
((seconds >= 6)) || { echo "measure-inactive: SECONDS must be 6 or more"; exit 1; }
build=$(realpath "${2:-build}")
name=measure-inactive
screen=1280x1024
[ -f "$build/libshmup-virtual-pad.so" ] || { echo "$name: build the game and its tools first (./test.sh)"; exit 1; }
source scripts/game-under-xvfb.sh

# The process's CPU time so far, every thread's, in clock ticks.
ProcessTicks() {
    awk '{ print $14 + $15 }' "/proc/$game/stat"
}

ticksPerSecond=$(getconf CLK_TCK)
for pad in none virtual; do
    preload=
    [ $pad = virtual ] && preload=$build/libshmup-virtual-pad.so
    StartGameUnderXvfb
    sleep 8 # the loading and the title's first seconds
    DISPLAY=$display "$build/shmup-focus-away" "$seconds" &
    away=$!
    sleep 2
    fromTicks=$(ProcessTicks)
    fromTime=$(date +%s%N)
    sleep $((seconds - 4))
    toTicks=$(ProcessTicks)
    toTime=$(date +%s%N)
    wait "$away"
    EndGame
    StopXvfb
    awk -v pad=$pad -v ticks=$((toTicks - fromTicks)) -v hz="$ticksPerSecond" \
        -v ns=$((toTime - fromTime)) 'BEGIN {
        printf "standing still, game controller %s: whole process %.2f%% of a core over %.1f s\n",
            pad, 100 * ticks / hz / (ns / 1e9), ns / 1e9
    }'
done
grep -m1 '^Screen:' "$work/game/AppLog.txt" || true
