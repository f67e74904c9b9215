#!/usr/bin/env bash
# Sets up, builds and runs every test: once as built for play, once with
# AddressSanitizer and UndefinedBehaviorSanitizer. Also builds the benchmarks.
set -euo pipefail
cd "$(dirname "$0")"
export SDL_AUDIODRIVER=dummy
jobs=$(nproc)
scripts/setup.sh build -DSHMUP_TESTS=ON -DSHMUP_BENCH=ON
ctest --test-dir build --output-on-failure -j "$jobs"
# The sanitizer build tests the asset pack the first build made rather than
# making it again.
scripts/setup.sh build-asan -DSHMUP_TESTS=ON -DSHMUP_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
    -DSHMUP_ASSET_PACK="$PWD/build/assets"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j "$jobs"
