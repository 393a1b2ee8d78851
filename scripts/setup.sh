#!/usr/bin/env bash
# Installs the Debian packages Wendrel needs (when missing), then configures and builds
# it into build/. Used by run.sh and test.sh.
#
#   setup.sh            the program and its tests with g++, into build/
#   setup.sh --packages-only   only the Debian packages, nothing configured or built
#   setup.sh --checks   instead: clang, its sanitizer and fuzzer libraries and the symbolizer
#                       too, and configures (does not build) build-asan/: everything with
#                       AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets
set -euo pipefail
cd "$(dirname "$0")/.."

checks=0
packages_only=0
[ "${1:-}" = "--checks" ] && checks=1
[ "${1:-}" = "--packages-only" ] && packages_only=1

packages=(cmake g++ make pkg-config qt6-base-dev qt6-svg-dev libqt6svg6 libsodium-dev libexpat1-dev
          libgl-dev fonts-liberation xvfb xauth openbox x11-utils x11-xkb-utils xdotool
          desktop-file-utils appstream dpkg-dev file ccache poppler-utils
          qt6-translations-l10n qt6-speech-dev qt6-speech-speechd-plugin speech-dispatcher
          speech-dispatcher-espeak-ng espeak-ng)
[ $checks -eq 1 ] && packages+=(clang libclang-rt-14-dev llvm-14)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

[ $packages_only -eq 1 ] && exit 0

# ccache keeps compiled files between builds and clones: paths are taken relative to the
# tree, so a fresh clone of the same sources compiles from the cache.
export CCACHE_BASEDIR="$PWD"
# Debug information names the build folder; without this every clone would miss the cache.
export CCACHE_NOHASHDIR=true
if [ $checks -eq 1 ]; then
    [ -f build-asan/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B build-asan \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDREL_FUZZ=ON -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
    exit 0
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build -j"$(nproc)"
