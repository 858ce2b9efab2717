#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the benchmark that scripts/bench.sh builds: Mirvane against the floor
# and muparser in one run, then prints the comparison with the targets; then
# the Python package against simpleeval, asteval and numexpr.
#
#   bench/run_bench.sh [ARGUMENT...]   the full run; exits 1 when a target is missed
#   bench/run_bench.sh --smoke         a brief run that checks that every benchmark runs
#                                      and the table prints; timings do not fail it
#
# The smoke run is the test bench.smoke of the bench tree (label bench). The
# single-threaded benchmarks run pinned to one core, the thread row on all of
# them; callgrind then counts the instructions of the main workloads. Further
# arguments go to both runs of mirvane_bench. The raw results are kept in
# build/bench/{results,threads}.json and build/bench/instructions.txt, the
# tables in build/bench/comparison.md and build/bench/python.md.
set -euo pipefail
cd "$(dirname "$0")/.."

smoke=0
passed=()
for argument in "$@"; do
  if [[ "$argument" == "--smoke" ]]; then smoke=1; else passed+=("$argument"); fi
done

bench=build/bench/bench/mirvane_bench
instructions_program=build/bench/bench/mirvane_instructions
results=build/bench/results.json
threads=build/bench/threads.json
instructions=build/bench/instructions.txt
comparison=build/bench/comparison.md
calls=build/bench/calls.txt
python_comparison=build/bench/python.md
if ((smoke)); then
  # One short measurement of each: enough to show that it runs, not to time it.
  timing=(--benchmark_min_time=0.01)
  call_rounds=1 call_timing=(1 10)
  compare_mode=(--smoke)
  workloads=(BM_Tovrel_OneShot/empty BM_Tovrel_OneShot/short BM_Floor_OneShot/short
    BM_Check_OneShot/short BM_Tovrel_ReuseWithTexts/short BM_TextsFloor_OneShot/short)
else
  # Repetitions in random order, so that a burst of load on the machine falls on
  # both sides of a ratio alike and the medians leave it out.
  timing=(--benchmark_repetitions=7 --benchmark_enable_random_interleaving=true
    --benchmark_display_aggregates_only=true)
  compare_mode=()
  # Three rounds of the three libraries in turn, three repetitions of 100 ms
  # of each corpus in each.
  call_rounds=3 call_timing=(3 100)
  mapfile -t workloads < <("$instructions_program" --list)
fi

# The last core, so that the run does not move between cores; other work on the
# machine can still share it, which the repetitions and callgrind are for.
cores=$(nproc)
pin=()
if ((cores > 1)) && command -v taskset >/dev/null; then pin=(taskset -c "$((cores - 1))"); fi

echo "== Machine"
lscpu | sed -n 's/^Model name:[[:space:]]*/CPU: /p'
echo "Cores: $cores"
echo "Load: $(cut -d' ' -f1-3 /proc/loadavg)"
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' build/bench/CMakeCache.txt)
echo "Compiler: $("$compiler" --version | head -n 1)"
echo
echo "== mirvane_bench, single-threaded${pin[*]:+, pinned: ${pin[*]}}"
${pin[@]+"${pin[@]}"} "$bench" --benchmark_filter=-Threads "${timing[@]}" \
  --benchmark_context=pinned="${pin[*]:-no}" --benchmark_out="$results" \
  --benchmark_out_format=json ${passed[@]+"${passed[@]}"}
echo
echo "== TovrelExpr through libmirvane.so and through both DLLs under Wine${pin[*]:+, pinned: ${pin[*]}}"
# The shipped libraries, each called by the same program, built for it. Each
# DLL runs in a Wine prefix of its own, made once and kept in build/bench.
time_calls() {
  local library=$1
  shift
  ${pin[@]+"${pin[@]}"} "$@" "${call_timing[@]}" | sed "s/^/$library /"
}
# Wine starts without address randomization, as in the Wine tests
# (tests/wine/wine_prefix.sh says why).
declare -A wine_loaders=([x64]=/usr/lib/wine/wine64 [x86]=/usr/lib/wine/wine)
declare -A wine_arches=([x64]=win64 [x86]=win32)
for arch in x64 x86; do
  # The program beside the DLL just built: Windows looks for a DLL in the
  # program's folder first, so nothing else there can stand in for it.
  rm -rf "build/bench/dll-$arch"
  mkdir -p "build/bench/dll-$arch"
  cp "build/windows-$arch/bench/mirvane_call_timing.exe" "build/windows-$arch/module/Mirvane.dll" \
    "build/windows-$arch/automation/MirvaneAutomation.dll" "build/bench/dll-$arch/"
  prefix=$PWD/build/bench/wine-$arch
  if [[ ! -f $prefix/system.reg ]]; then
    rm -rf "$prefix"
    HOME=$prefix-home WINEPREFIX=$prefix WINEARCH=${wine_arches[$arch]} WINEDEBUG=-all \
      WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY='' \
      setarch -R "${wine_loaders[$arch]}" wineboot --init </dev/null >/dev/null 2>&1
  fi
done
: >"$calls"
for ((round = 0; round < call_rounds; ++round)); do
  time_calls native build/bench/bench/mirvane_call_timing | tee -a "$calls"
  for arch in x64 x86; do
    HOME=$PWD/build/bench/wine-$arch-home WINEPREFIX=$PWD/build/bench/wine-$arch \
      WINEDEBUG=-all DISPLAY='' time_calls "dll-$arch" setarch -R "${wine_loaders[$arch]}" \
      "build/bench/dll-$arch/mirvane_call_timing.exe" | tee -a "$calls"
  done
done
for arch in x64 x86; do
  WINEPREFIX=$PWD/build/bench/wine-$arch /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
done
echo
echo "== mirvane_bench, 1 to $cores threads"
"$bench" --benchmark_filter=Threads "${timing[@]}" --benchmark_out="$threads" \
  --benchmark_out_format=json ${passed[@]+"${passed[@]}"}
echo
echo "== Instructions (callgrind)"
: >"$instructions"
for workload in "${workloads[@]}"; do
  out=$(mktemp)
  items=$(valgrind --tool=callgrind --toggle-collect=MeasuredPass --callgrind-out-file="$out" \
    "$instructions_program" "$workload" 2>/dev/null)
  count=$(sed -n 's/^totals: *//p' "$out")
  rm -f "$out"
  echo "$workload $items $count" | tee -a "$instructions"
done
echo
echo "== Comparison"
status=0
python3 bench/compare.py "$results" "$threads" --instructions "$instructions" --calls "$calls" \
  ${compare_mode[@]+"${compare_mode[@]}"} | tee "$comparison" || status=${PIPESTATUS[0]}
echo
echo "== Python: the package against simpleeval, asteval and numexpr${pin[*]:+, pinned: ${pin[*]}}"
# The wheel of this build's library, in a virtual environment of Debian's
# Python that sees Debian's simpleeval, asteval and numexpr.
bash tests/python/package.sh installed /usr/bin/python3 "$PWD" "$PWD/build/bench" "$PWD/build/bench/python-bench" \
  >/dev/null
${pin[@]+"${pin[@]}"} build/bench/python-bench/venv/bin/python bench/python/compare.py \
  build/bench/bench/mirvane_corpus ${compare_mode[@]+"${compare_mode[@]}"} | tee "$python_comparison" ||
  status=${PIPESTATUS[0]}
exit "$status"
