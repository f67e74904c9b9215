#!/usr/bin/env bash
# Sets up, builds and starts the game, full screen. It runs in the player's
# data folder (${XDG_DATA_HOME:-~/.local/share}/shmup), which keeps the ranking
# and the last replay and holds a copy of the stand-in assets, refreshed when
# the build makes new ones; or in SHMUP_ASSETS when set (a folder holding
# bmp/, snd/, mp3/, mid/), which then keeps the saves.
set -euo pipefail
cd "$(dirname "$0")"
game=$PWD/build/shmup
if [ -z "${SHMUP_ASSETS:-}${XDG_DATA_HOME:-}${HOME:-}" ]; then
    echo "play.sh: HOME and XDG_DATA_HOME are both unset: set one of them (the saves go to \${XDG_DATA_HOME:-\$HOME/.local/share}/shmup), or SHMUP_ASSETS to a folder of assets" >&2
    exit 1
fi
if [ -n "${SHMUP_ASSETS:-}" ]; then
    scripts/setup.sh build -- shmup
    cd "$SHMUP_ASSETS"
    exec "$game"
fi
scripts/setup.sh build -- shmup assets
data=${XDG_DATA_HOME:-$HOME/.local/share}/shmup
mkdir -p "$data"
# -u copies only what the generator wrote since the last copy.
for folder in bmp snd mp3 mid; do
    cp -r -u "build/assets/$folder" "$data/"
done
cd "$data"
exec "$game"
