#!/usr/bin/env bash
# The kill test for longer than the test suite runs it: bench/killtest.sh [ROUNDS]
# (default 500 kills). Builds the driver into build/ first.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d build ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target killdriver -j"$(nproc)" >/dev/null
bash tests/kill/kill_rewrites.sh build/tests/killdriver "${1:-500}"
