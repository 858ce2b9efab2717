#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One fuzz target's runs, each a CTest test of the fuzz tree (fuzz/CMakeLists.txt,
# label fuzz):
#
#   fuzz/fuzz_run.sh seeds TARGET SEEDS
#       runs the target built with libFuzzer over each input of its seed corpus;
#   fuzz/fuzz_run.sh fuzz TARGET SEEDS DICTIONARY WORK
#       fuzzes it for FUZZ_SECONDS seconds (60 by default) in FUZZ_JOBS
#       processes (by default the cores shared out among the
#       MIRVANE_FUZZ_TARGETS targets of the tree), from the corpus grown in WORK/corpus/NAME by earlier runs
#       and the seeds. Any finding (crash, violated invariant, sanitizer report,
#       leak, time-out, memory blow-up) fails the run; the input that caused it
#       is kept in WORK/artifacts/NAME/.
#
# NAME is the target's file name. Exits non-zero when a run fails.
set -uo pipefail

mode=$1 target=$2 seeds=$3
name=$(basename "$target")

if [[ $mode == seeds ]]; then
  inputs=("$seeds"/*)
  "$target" "${inputs[@]}" || exit 1
  echo "$name: ${#inputs[@]} seed inputs passed"
  exit 0
fi

dictionary=$4 work=$5
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-$(($(nproc) / ${MIRVANE_FUZZ_TARGETS:-1}))}
((jobs >= 1)) || jobs=1
corpus=$work/corpus/$name artifacts=$work/artifacts/$name log=$work/$name.log
mkdir -p "$corpus" "$artifacts"
fork=()
((jobs > 1)) && fork=(-fork="$jobs" -ignore_ooms=0 -ignore_timeouts=0)
# Findings of earlier runs stay where they are; only this run's count.
started=$work/$name.started
touch "$started"
echo "$name: fuzzing for $seconds s, $jobs process(es)"
status=0
"$target" "${fork[@]}" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -dict="$dictionary" -artifact_prefix="$artifacts/" "$corpus" "$seeds" \
  >"$log" 2>&1 || status=$?
findings=$(find "$artifacts" -type f -newer "$started" | wc -l)
executions=$(grep -oE '^stat::number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$' ||
  grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
echo "$name: exit status $status, ${executions:-0} executions, $findings finding(s)"
if ((status != 0 || findings != 0)); then
  tail -n 40 "$log"
  find "$artifacts" -type f -newer "$started" -exec echo "kept: {}" \;
  exit 1
fi
