#!/usr/bin/env bash
# Sets everything up (packages, build) and builds the Debian package
# build/wendrel_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
(cd build && cpack -G DEB -B . >/dev/null)
ls build/wendrel_*.deb
