#!/usr/bin/env bash
# Sets up, builds and runs every test: once as built for play, once with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
export SDL_AUDIODRIVER=dummy
jobs=$(nproc)
scripts/setup.sh build
ctest --test-dir build --output-on-failure -j "$jobs"
scripts/setup.sh build-asan -DSHMUP_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j "$jobs"
