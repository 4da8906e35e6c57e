#!/usr/bin/env bash
# Installs, builds and runs every test: embedded Firebird, plus a Firebird server that this
# script starts on 127.0.0.1 for the multi-workstation tests (port 3051, or the next free
# one; QN_TEST_SERVER_PORT chooses another). Every tracked source must be formatted first.
# Then the test programs of the layers below the screens (the client layer, the dataset, the
# change log, the data module, the request rules: where memory is handled by hand) run again
# under AddressSanitizer and UBSan (scripts/sanitize.sh); QN_SANITIZE=1 runs every program so.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/packages.sh"
bash "$root/scripts/format.sh" --check
QN_WERROR=ON "$root/scripts/build.sh"

server_root="$(mktemp -d /tmp/quenara-fbserver.XXXXXX)"
source "$root/scripts/fbserver.sh"
port="${QN_TEST_SERVER_PORT:-$(free_port 3051)}"
start_fbserver "$server_root" "$port"
trap 'stop_fbserver "$server_root"' EXIT

export QN_TEST_SERVER="127.0.0.1/$port"
export QN_TEST_SERVER_PASSWORD="$FBSERVER_PASSWORD"
export QN_TEST_SERVER_DIR="$server_root/db"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
# The parsers' fuzz targets, a few seconds each on their seeds: a crash fails the run.
bash "$root/scripts/fuzz.sh"
if [ "${QN_SANITIZE:-0}" = 1 ]; then
  env -u QN_TEST_SERVER_PORT bash "$root/scripts/sanitize.sh" "$root/build-asan"
else
  env -u QN_TEST_SERVER_PORT bash "$root/scripts/sanitize.sh" "$root/build-asan" \
    test_firebird test_dataset test_change_log test_data test_requests
fi
