#!/usr/bin/env bash
# Sets everything up (packages, build), runs the whole test suite, then every fuzz target
# for a few seconds.
#
#   scripts/test.sh              the suite (build/, g++) and the benchmarks built, then the
#                                fuzz smoke run
#   scripts/test.sh --sanitize   also the whole suite built with AddressSanitizer and
#                                UndefinedBehaviorSanitizer (build-asan/, clang); CI does
#                                this (CI=true)
#   FUZZ_SECONDS=N               seconds per fuzz target (default 5; 0 leaves fuzzing out)
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=0
[ "${CI:-}" = true ] && sanitize=1
for arg in "$@"; do
    case $arg in
    --sanitize) sanitize=1 ;;
    *)
        echo "usage: scripts/test.sh [--sanitize]" >&2
        exit 2
        ;;
    esac
done
jobs=$(nproc)

bash scripts/setup.sh
# The benchmarks are built (not run: that stays manual) so that none of them rots.
cmake --build build -j"$jobs" --target benchmarks
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

if [ $sanitize -eq 1 ]; then
    bash scripts/setup.sh --checks
    cmake --build build-asan -j"$jobs"
    (cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")
fi

seconds=${FUZZ_SECONDS:-5}
[ "$seconds" -gt 0 ] && bash fuzz/run.sh "$seconds"
exit 0
