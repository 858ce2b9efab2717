#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, runs each over its seed corpus, then fuzzes all
# of them at once for a bounded time. Any finding (crash, violated invariant,
# sanitizer report, leak, time-out, memory blow-up) fails the run; the input
# that caused it is kept under build/fuzz/artifacts/<target>/, outside the
# repository, and the corpus grown meanwhile under build/fuzz/corpus/<target>/,
# where the next run goes on from it.
#
#   scripts/test-fuzz.sh                      60 seconds per target
#   scripts/test-fuzz.sh 600                  600 seconds per target
#   FUZZ_SECONDS=3600 scripts/test-fuzz.sh    a longer session
#   FUZZ_JOBS=8 scripts/test-fuzz.sh          fuzzing processes per target
#                                             (default: the cores shared out)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

seconds="${1:-${FUZZ_SECONDS:-60}}"
targets=(evaluator_fuzzer number_fuzzer one_pass_fuzzer check_fuzzer)
cores="$(nproc)"
jobs="${FUZZ_JOBS:-$((cores / ${#targets[@]}))}"
((jobs >= 1)) || jobs=1

build=build/fuzz
cmake --preset fuzz
cmake --build --preset fuzz

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

corpus_of() { echo "fuzz/corpus/${1%_fuzzer}"; }
dictionary_of() { echo "fuzz/${1%_fuzzer}.dict"; }

echo "== Fuzz targets over their seed corpus"
for target in "${targets[@]}"; do
  seeds=("$(corpus_of "$target")"/*)
  "$build/fuzz/$target" "${seeds[@]}" >"$build/$target.seeds.log" 2>&1 ||
    { tail -n 40 "$build/$target.seeds.log"; exit 1; }
  echo "$target: ${#seeds[@]} seed inputs passed"
done

echo "== Fuzzing for $seconds s per target, $jobs process(es) each"
fork=()
((jobs > 1)) && fork=(-fork="$jobs" -ignore_ooms=0 -ignore_timeouts=0)
# Findings of earlier runs stay where they are; only this run's count.
started="$build/fuzzing-started"
touch "$started"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target" "$build/artifacts/$target"
  "$build/fuzz/$target" "${fork[@]}" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -dict="$(dictionary_of "$target")" \
    -artifact_prefix="$build/artifacts/$target/" \
    "$build/corpus/$target" "$(corpus_of "$target")" >"$build/$target.log" 2>&1 &
  pids+=("$!")
done

failed=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  status=0
  wait "${pids[$i]}" || status=$?
  findings="$(find "$build/artifacts/$target" -type f -newer "$started" | wc -l)"
  executions="$(grep -oE '^stat::number_of_executed_units: [0-9]+' "$build/$target.log" |
    grep -oE '[0-9]+$' || grep -oE '^#[0-9]+' "$build/$target.log" | tail -n 1 | tr -d '#')"
  echo "$target: exit status $status, ${executions:-0} executions, $findings finding(s)"
  if ((status != 0 || findings != 0)); then
    failed=1
    tail -n 40 "$build/$target.log"
    find "$build/artifacts/$target" -type f -newer "$started" -exec echo "kept: {}" \;
  fi
done
((failed == 0)) || { echo "Fuzzing found faults." >&2; exit 1; }
echo "Fuzzing passed."
