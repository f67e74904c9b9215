#!/usr/bin/env bash
# Soak: the sanitizer build of the headless runner plays FRAMES frames
# (default 1,000,000) of seeded random pad words; a game that ends goes back
# through the front end, where the random buttons start the next one. Reports
# any sanitizer error and the peak memory every 100,000 frames and at the
# end. Not part of ./test.sh: at sanitizer speed a million frames take a while.
# Usage: scripts/soak.sh [FRAMES] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."

frames=${1:-1000000}
seed=${2:-1}
build=build-asan

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Builds quietly; shows the log when a build fails.
build_quietly() {
    scripts/setup.sh "$@" >>"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
}
# The sanitizer build the test command makes, or a new one like it.
if [ -f "$build/CMakeCache.txt" ]; then
    grep -q '^SHMUP_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" ||
        { echo "$build is not a sanitizer build"; exit 1; }
    build_quietly "$build" -- shmup-headless
else
    build_quietly "$build" -DSHMUP_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -- shmup-headless
fi
build_quietly build -- assets

mkdir "$work/game"
for folder in bmp snd mp3 mid; do
    ln -s "$PWD/build/assets/$folder" "$work/game/$folder"
done

# Pad words held for 1 to 40 frames: any directions, the fire button most of
# the time, the other three now and then.
awk -v seed="$seed" -v frames="$frames" 'BEGIN {
    srand(seed)
    for (n = 0; n < frames; n += hold) {
        hold = 1 + int(rand() * 40)
        word = int(rand() * 16)
        if (rand() < 0.7) word += 32
        if (rand() < 0.2) word += 16
        if (rand() < 0.2) word += 64
        if (rand() < 0.1) word += 128
        printf "%d*%d\n", word, hold
    }
}' >"$work/pad.txt"

echo "Soak: $frames frames, seed $seed, $build/shmup-headless"
# A small quarantine: freed blocks are still checked for a while, and the
# peak memory shows what the game holds rather than the quarantine filling
# with the headless backend's sound log of each frame (about 8 bytes a frame
# with the default quarantine, which is flat in the normal build).
status=0
SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:quarantine_size_mb=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/shmup-headless" --dir "$work/game" --frames "$frames" --input "$work/pad.txt" \
    --seed "$seed" --stats --stats-every 100000 2>"$work/log" || status=$?

grep '^frames ' "$work/log" || true
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/log" || ((status != 0)); then
    echo "Sanitizer report or failure (exit status $status):"
    grep -v '^frames ' "$work/log" | head -60
    exit 1
fi
echo "No sanitizer report."
