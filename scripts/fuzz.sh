#!/usr/bin/env bash
# Builds the parsers' fuzz targets (fuzz/) with clang, libFuzzer, ASan and UBSan into
# build-fuzz/ and runs each on its seed corpus for FUZZ_SECONDS seconds (default 5). Fails on
# any crash, sanitizer finding or input slower than FUZZ_TIMEOUT seconds (default 10); the
# input that failed is left in build-fuzz/findings/<target>/.
#   FUZZ_SECONDS=1800 bash scripts/fuzz.sh              # a longer run
#   FUZZ_SECONDS=600 bash scripts/fuzz.sh fuzz_filter  # one target
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-5}"
timeout="${FUZZ_TIMEOUT:-10}"
targets=("$@")
((${#targets[@]})) || targets=(fuzz_filter fuzz_conversions fuzz_edit_mask fuzz_ini fuzz_parameters)

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQN_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
for target in "${targets[@]}"; do
  seeds="$root/fuzz/corpus/${target#fuzz_}"
  # New inputs go to the first folder given: keep them out of the committed seeds.
  work="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$work" "$findings"
  echo "== $target: ${seconds}s"
  "$build/bin/$target" -max_total_time="$seconds" -timeout="$timeout" -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" "$seeds" 2>"$build/$target.log" || {
    tail -n 60 "$build/$target.log" >&2
    echo "$target failed; the input is in $findings/" >&2
    exit 1
  }
  grep -E "^stat::number_of_executed_units|^Done" "$build/$target.log" || true
done
echo "fuzz: ${#targets[@]} passed, 0 failed"
