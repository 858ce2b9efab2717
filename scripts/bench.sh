#!/usr/bin/env bash
# Installs what is missing, builds the benchmark (preset "bench"), runs Mirvane
# against muparser in one run and prints the comparison with the targets.
#
#   scripts/bench.sh            the full run; exits 1 when a target is missed
#   scripts/bench.sh --smoke    a brief run that checks that every benchmark runs
#                               and the table prints; timings do not fail it
#
# Further arguments go to mirvane_bench. The raw results are kept in
# build/bench/results.json and the table in build/bench/comparison.md.
set -euo pipefail
cd "$(dirname "$0")/.."

smoke=0
passed=()
for argument in "$@"; do
  if [[ "$argument" == "--smoke" ]]; then smoke=1; else passed+=("$argument"); fi
done

scripts/install-build-deps.sh libbenchmark-dev libmuparser-dev python3 >&2
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null

results=build/bench/results.json
comparison=build/bench/comparison.md
if ((smoke)); then
  # One short measurement of each: enough to show that it runs, not to time it.
  timing=(--benchmark_min_time=0.01)
  compare_mode=(--smoke)
else
  # Repetitions, so that the table can take medians on a machine that is not quiet.
  timing=(--benchmark_repetitions=5 --benchmark_display_aggregates_only=true)
  compare_mode=()
fi

echo "== Machine"
lscpu | sed -n 's/^Model name:[[:space:]]*/CPU: /p'
echo "Cores: $(nproc)"
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' build/bench/CMakeCache.txt)
echo "Compiler: $("$compiler" --version | head -n 1)"
echo
echo "== mirvane_bench"
build/bench/bench/mirvane_bench "${timing[@]}" --benchmark_out="$results" \
  --benchmark_out_format=json ${passed[@]+"${passed[@]}"}
echo
echo "== Comparison"
status=0
python3 bench/compare.py "$results" ${compare_mode[@]+"${compare_mode[@]}"} | tee "$comparison" ||
  status=${PIPESTATUS[0]}
exit "$status"
