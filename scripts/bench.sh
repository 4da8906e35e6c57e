#!/usr/bin/env bash
# Runs the benchmarks at each row count given (100,000 and 300,000 by default) and holds every
# figure that has a goal to it. BENCH_RUNS=n runs each benchmark n times and judges the
# median ratio, for a machine that other work shares. Fails when a goal is missed, or when a
# benchmark fails or reports anything but figures.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
runs="${BENCH_RUNS:-1}"
benchmarks=(bench_dataset bench_referral bench_startup bench_report bench_demand bench_console bench_following bench_refresh bench_seats)

if [ ! -f "$build/build.ninja" ]; then
  "$root/scripts/build.sh" "$build"
else
  cmake --build "$build" --target "${benchmarks[@]}" >/dev/null
fi
[ $# -gt 0 ] || set -- 100000 300000

failed=0
for rows in "$@"; do
  for benchmark in "${benchmarks[@]}"; do
    output="$(mktemp)"
    for ((run = 1; run <= runs; run++)); do
      if ! QT_QPA_PLATFORM=offscreen "$build/bin/$benchmark" "$rows" >>"$output" 2>/dev/null; then
        echo "$benchmark $rows: failed (run $run)"
        failed=1
      fi
    done
    # One line per figure: the median over the runs, and the verdict where there is a goal.
    awk '
      function median(list, n,    sorted, i, j, t) {
        for (i = 1; i <= n; i++) sorted[i] = list[i]
        for (i = 2; i <= n; i++)
          for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) { t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t }
        return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
      }
      # "<name>: <value> <unit>" or "<name>: <value> <unit> (ratio <r>, goal <= <g>)"
      $1 ~ /^[a-z_]+:$/ && $2 ~ /^[0-9.]+$/ &&
          (NF == 3 || (NF == 8 && $4 == "(ratio" && $5 ~ /^[0-9.]+,$/ && $6 == "goal" && $7 == "<=" && $8 ~ /^[0-9.]+\)$/)) {
        name = substr($1, 1, length($1) - 1)
        if (!(name in count)) { order[++names] = name; unit[name] = $3; goal[name] = NF == 8 ? substr($8, 1, length($8) - 1) : "" }
        count[name]++
        values[name, count[name]] = $2 + 0
        if (NF == 8) ratios[name, count[name]] = substr($5, 1, length($5) - 1) + 0
        next
      }
      { print "  unexpected output: " $0; bad = 1 }
      END {
        for (k = 1; k <= names; k++) {
          name = order[k]; n = count[name]
          for (i = 1; i <= n; i++) v[i] = values[name, i]
          line = sprintf("%s: %.2f %s", name, median(v, n), unit[name])
          if (goal[name] != "") {
            for (i = 1; i <= n; i++) r[i] = ratios[name, i]
            ratio = median(r, n)
            verdict = ratio <= goal[name] + 0 ? "met" : "MISSED"
            if (verdict == "MISSED") bad = 1
            line = line sprintf(" (ratio %.2f, goal <= %.2f) %s", ratio, goal[name], verdict)
          }
          print "  " line
        }
        exit bad
      }' "$output" | { echo "$benchmark $rows:"; cat; } || failed=1
    rm -f "$output"
  done
done
exit "$failed"
