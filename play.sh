#!/usr/bin/env bash
# Sets up, builds and starts the game, full screen, in the stand-in asset
# folder, or in SHMUP_ASSETS when set (a folder holding bmp/, snd/, mp3/, mid/).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build -DSHMUP_BENCH=OFF -- shmup assets
game=$PWD/build/shmup
cd "${SHMUP_ASSETS:-build/assets}"
exec "$game"
