#!/usr/bin/env bash
# Sets everything up (packages, build) and builds the Debian package
# build/wendrel_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
# The packages are installed by the set-up; the package itself is built in build-package/
# without the tests, which a package does not need and which take most of the build time.
bash scripts/setup.sh --packages-only
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB -B . >/dev/null)
mkdir -p build
cp build-package/wendrel_*.deb build/
ls build/wendrel_*.deb
