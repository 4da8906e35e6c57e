#!/usr/bin/env bash
# Configures and builds into build/ (the folder given as $1, if any). QN_WERROR=ON makes
# warnings errors (test.sh sets it); once set it stays in the build folder's cache.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${QN_WERROR:+-DQN_WERROR=$QN_WERROR} >/dev/null
cmake --build "$build" -j "$(nproc)"
