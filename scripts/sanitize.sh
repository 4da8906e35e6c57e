#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or the folder
# given as $1) and runs the suite there, with the loopback Firebird server for the
# multi-workstation tests. Any finding stops the test that made it.
#   scripts/sanitize.sh [build-dir]                   every test program
#   scripts/sanitize.sh <build-dir> <program>...      those programs only (what CI runs)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-asan}"
shift $(($# > 0 ? 1 : 0))
programs=("$@")
"$root/scripts/packages.sh"
# Leak checking is off: the Firebird client library's own process-long allocations are
# reported as leaks on every run.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQN_SANITIZE=ON >/dev/null
if [ ${#programs[@]} -gt 0 ]; then
  cmake --build "$build" -j "$(nproc)" --target "${programs[@]}"
  selection=(-R "^($(IFS='|'; echo "${programs[*]}"))\$")
else
  cmake --build "$build" -j "$(nproc)"
  selection=()
fi

server_root="$(mktemp -d /tmp/quenara-fbserver.XXXXXX)"
source "$root/scripts/fbserver.sh"
port="${QN_TEST_SERVER_PORT:-$(free_port 3051)}"
start_fbserver "$server_root" "$port"
trap 'stop_fbserver "$server_root"' EXIT

export QN_TEST_SERVER="127.0.0.1/$port"
export QN_TEST_SERVER_PASSWORD="$FBSERVER_PASSWORD"
export QN_TEST_SERVER_DIR="$server_root/db"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 1200 "${selection[@]}"
