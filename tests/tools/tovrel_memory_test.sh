#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tovrel in a limited address space (the shell's ulimit -v, which sets
# RLIMIT_AS for the program it starts). From a small limit to a large one, a
# line that does not fit in what is left, or that the library cannot evaluate
# in it, gives its message and status 3, and the next line is still evaluated;
# with room enough the line gives its value. Never does a lost line pass
# unnoticed, and --check needs no room for the findings of a text. Not for
# sanitizer builds, which reserve address space of their own.
#
#   tests/tools/tovrel_memory_test.sh TOVREL
set -u
tovrel=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovrel-memory.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1

# limited MEBIBYTES COMMAND...
limited() {
  bash -c 'ulimit -v $(($1 * 1024)) && shift && exec "$@"' limited "$@"
}

# The smallest limit, to a mebibyte, within which the tool evaluates a short
# expression: the room that a limit leaves is counted from there.
runs_within() {
  [[ $(limited "$1" "$tovrel" 1 2>/dev/null) == 1 ]]
}
low=0 high=1024
runs_within $high || {
  echo "FAIL: tovrel does not run within $high MiB"
  exit 1
}
while ((high - low > 1)); do
  middle=$(((low + high) / 2))
  if runs_within $middle; then high=$middle; else low=$middle; fi
done
baseline=$high

# A nesting 2^20 deep, 4 MiB long: the library needs many times the line's size.
opening='1+(' closing=')'
for _ in {1..20}; do
  opening=$opening$opening
  closing=$closing$closing
done
printf '%s1%s\n2\n' "$opening" "$closing" >nesting.txt

failures=0

fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

# What a lost line prints, the same as for a line with a NUL byte: nothing,
# or empty lines with --keep-lines.
printf '\0\n2\n' >lost.txt

# sweep OPTION...: from a little room to much, the tool with these options on
# the nesting and a short line; what it prints with no limit is the reference.
sweep() {
  local room status line_lost=0 evaluation_lost=0 evaluated=0 lost
  "$tovrel" "$@" <nesting.txt >reference || fail "$*: no reference output"
  "$tovrel" "$@" -f lost.txt >short-line 2>/dev/null
  lost="tovrel: -:1:"
  for room in 1 2 4 6 8 12 16 24 32 48 64 96 128 192 256 384 512 768 1024; do
    limited $((baseline + room)) "$tovrel" "$@" <nesting.txt >stdout 2>stderr
    status=$?
    if [[ $status == 0 ]] && cmp -s stdout reference && [[ ! -s stderr ]]; then
      evaluated=1
      break
    elif [[ $status != 3 ]] || ! cmp -s stdout short-line; then
      fail "$* with $room MiB of room: status $status, $(head -c 80 stdout | od -c | head -n 2)"
    elif [[ $(<stderr) == "$lost the line does not fit in memory" ]]; then
      line_lost=$((line_lost + 1))
    elif [[ $(<stderr) == "$lost out of memory while evaluating" ]]; then
      evaluation_lost=$((evaluation_lost + 1))
    else
      fail "$* with $room MiB of room: error $(<stderr)"
    fi
  done
  echo "tovrel $*, from $baseline MiB on: the line did not fit $line_lost times, its" \
    "evaluation failed $evaluation_lost times, then it was evaluated with $room MiB of room"
  ((evaluated)) || fail "$*: the line was never evaluated"
  ((line_lost)) || fail "$*: no limit was too small to hold the line"
  ((evaluation_lost)) || fail "$*: no limit held the line but not its evaluation"
}

sweep
sweep --infix --postfix
sweep --keep-lines --infix

# The check holds no list of findings, however many a text has: 100 MB of
# brackets, with room for the line but not for its hundred million findings,
# give ten warnings and the number of the others, and the inputs after them
# are evaluated.
head -c 100000000 /dev/zero | tr '\0' '[' >brackets.txt
printf '\n1+2\n' >>brackets.txt
limited $((baseline + 768)) "$tovrel" --check -f brackets.txt 4 >stdout 2>stderr
status=$?
[[ $status == 1 && $(<stdout) == $'0\n3\n4' && $(wc -l <stderr) == 31 &&
  $(tail -n 1 stderr) == "tovrel: brackets.txt:1: note: 99999991 more warnings not shown" ]] ||
  fail "--check on 100 MB of brackets: status $status, $(head -c 80 stdout | od -c | head -n 2), error $(tail -n 1 stderr)"
((failures == 0))
