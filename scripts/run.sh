#!/usr/bin/env bash
# Sets everything up (packages, build) and starts Wendrel.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec ./build/wendrel "$@"
