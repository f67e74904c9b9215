#!/usr/bin/env bash
# Installs what the build needs on Debian (when missing), then configures and
# builds. Usage: scripts/setup.sh BUILD_DIR [cmake options...] [-- targets...]
# Options are applied on every call (configuring again is quick); with none,
# an existing build folder keeps the options it has. The tools for the tests
# and benchmarks are installed only for a build that turns them on.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$1
shift
options=()
targets=()
while (($#)); do
    if [ "$1" = -- ]; then
        shift
        targets=("$@")
        break
    fi
    options+=("$1")
    shift
done

# What playing needs: the compiler, SDL2 and its mixer, font and picture
# libraries, the MP3 encoder for the stand-in music, the font and the MIDI
# sound font.
packages=(cmake g++ make pkg-config
    libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
    libmp3lame-dev fonts-dejavu-core timgm6mb-soundfont)
# What the tests and benchmarks add: GoogleTest, Google Benchmark, and for the
# real-window test an X server and its test extension.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb libx11-dev libxtst-dev)

wants_test_tools() {
    local option
    for option in "${options[@]}"; do
        case $option in
        -DSHMUP_TESTS=ON | -DSHMUP_BENCH=ON) return 0 ;;
        esac
    done
    return 1
}
if wants_test_tools; then
    packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
    else
        echo "Missing packages. Run as root:"
        echo "  apt-get install -y ${missing[*]}"
        exit 1
    fi
fi

jobs=$(nproc)
if ((${#options[@]})) || [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" "${options[@]}" >/dev/null
fi
if ((${#targets[@]})); then
    cmake --build "$build" -j "$jobs" --target "${targets[@]}"
else
    cmake --build "$build" -j "$jobs"
fi
