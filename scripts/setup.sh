#!/usr/bin/env bash
# Installs what the build needs on Debian (when missing), then configures and
# builds. Usage: scripts/setup.sh BUILD_DIR [cmake options...] [-- targets...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ make pkg-config
    libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
    libmp3lame-dev fonts-dejavu-core timgm6mb-soundfont
    libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)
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
jobs=$(nproc)
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" "${options[@]}" >/dev/null
if ((${#targets[@]})); then
    cmake --build "$build" -j "$jobs" --target "${targets[@]}"
else
    cmake --build "$build" -j "$jobs"
fi
