#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tovrel command: values, options, inputs, errors and exit statuses.
#
#   tests/tools/tovrel_test.sh COMMAND...
#
# COMMAND is the program with an absolute path, after any runner, for example
# `build/linux/tools/tovrel` or `/usr/lib/wine/wine64 /path/to/tovrel.exe`:
# every build of the tool must pass the same cases. Exits non-zero when any fails.
set -u
[[ $# -ge 1 ]] || {
  echo "usage: $0 COMMAND..." >&2
  exit 2
}
tovrel=("$@")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/^project(Mirvane VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")

# The files are named relative to a scratch folder, which every runner maps.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovrel-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
printf '2*(3+4)\n0.1+0.2\n' >lines.txt
mkdir folder
: >empty-input

failures=0

fail() {
  printf 'FAIL %s\n' "$1"
  failures=$((failures + 1))
}

# Runs the command with standard input from the file $input (empty by default).
input=empty-input
run() {
  "${tovrel[@]}" "$@" <"$input" >stdout 2>stderr
  status=$?
}

# expect DESCRIPTION STATUS OUTPUT ARGUMENT...: the exact output, nothing on
# standard error.
expect() {
  local description=$1 expected_status=$2 expected=$3
  shift 3
  run "$@"
  local actual
  actual=$(<stdout)
  if [[ $status != "$expected_status" || $actual != "$expected" || -s stderr ]]; then
    fail "$description"
    printf '  expected: status %s, %q\n  actual:   status %s, %q, error %q\n' \
      "$expected_status" "$expected" "$status" "$actual" "$(<stderr)"
  fi
}

# expect_error DESCRIPTION STATUS OUTPUT MESSAGE ARGUMENT...: as expect, with a
# first line on standard error that matches the pattern MESSAGE.
expect_error() {
  local description=$1 expected_status=$2 expected=$3 message=$4
  shift 4
  run "$@"
  local actual first_error
  actual=$(<stdout)
  first_error=$(head -n 1 stderr)
  # shellcheck disable=SC2053 # the message is a pattern
  if [[ $status != "$expected_status" || $actual != "$expected" || $first_error != $message ]]; then
    fail "$description"
    printf '  expected: status %s, %q, error %q\n  actual:   status %s, %q, error %q\n' \
      "$expected_status" "$expected" "$message" "$status" "$actual" "$(<stderr)"
  fi
}

# expect_usage_error DESCRIPTION MESSAGE ARGUMENT...: the message, then the usage.
expect_usage_error() {
  local description=$1 message=$2
  shift 2
  expect_error "$description" 2 "" "$message" "$@"
  [[ $(sed -n 2p stderr) == "usage: tovrel "* ]] || fail "$description: usage follows"
}

# Values
expect "one argument" 0 "14" "2*(3+4)"
expect "one line per argument" 0 $'7\n10\n21\n-4\n1\n3.5\n-6\n7\n3\n0\n0' \
  "1+2*3" "2*3+4" "(1+2)*(3+4)" "1-2-3" "8/4/2" "7/2" "3*-2" "[1+2]*3" "2(3)" "12(3+4" "()"
expect "shortest round-trip values" 0 $'0.30000000000000004\n0.3333333333333333\ninf\n-inf' \
  "0.1+0.2" "1/3" "1/0" "-1/0"
expect "a NaN value: every value printed, status 1" 1 $'1\nnan\n2' "1" "0/0" "2"
expect "the two texts" 0 $'infix: [2] * ( [3] + [4] )\npostfix: [2] [3] [4] + *\n14' \
  --infix --postfix "2*(3+4)"
expect "options after an expression" 0 $'postfix: [2] [3] *\n6' "2*3" --postfix

# Arguments that start with a minus
expect "a minus and a digit, a point or a parenthesis is an expression" 0 \
  $'-8\n-0.5\n-3\n1' "-4*2" "-.5" "-(1+2)" "-3+4"
expect "a minus alone or before a blank is an expression" 0 $'0\n-4' "-" "- 4"
expect "options end at --" 0 $'infix: [3] * [-2]\n-6\ninfix: - [0]\n0' --infix -- "3*-2" "--help"

# Options
run --help
[[ $status == 0 && $(head -n 1 stdout) == "usage: tovrel "* && ! -s stderr ]] ||
  fail "--help prints the usage on standard output"
grep -q "^Exit status: 0 if every value is a number, 1 if some value is NaN, some line" stdout ||
  fail "--help documents the exit statuses"
for option in --infix --postfix --check --keep-lines -f -h --version; do
  grep -q -- "^  .*$option" stdout || fail "--help describes $option"
done
run -h
cmp -s stdout <("${tovrel[@]}" --help) || fail "-h prints the same help as --help"
expect "--version prints the project's version" 0 "tovrel (Mirvane) $version" --version
expect_usage_error "an unknown short option" "tovrel: unknown option '-x'" -x
expect_usage_error "an unknown long option" "tovrel: unknown option '--value'" --value
expect_usage_error "two minus signs and a digit" "tovrel: unknown option '--4'" --4
expect_usage_error "nothing evaluated before a usage error" "tovrel: unknown option '-q'" 1 -q
expect_usage_error "-f without a file name" "tovrel: a file name must follow '-f'" -f

# The check: a warning for each place where an expression leaves plain
# arithmetic, as compilers write them, beside the values printed as ever.
# expect_warnings DESCRIPTION STATUS OUTPUT WARNINGS ARGUMENT...: the exact
# output and the exact standard error.
expect_warnings() {
  local description=$1 expected_status=$2 expected=$3 warnings=$4
  shift 4
  run "$@"
  if [[ $status != "$expected_status" || $(<stdout) != "$expected" || $(<stderr) != "$warnings" ]]; then
    fail "$description"
    printf '  expected: status %s, %q, error %q\n  actual:   status %s, %q, error %q\n' \
      "$expected_status" "$expected" "$warnings" "$status" "$(<stdout)" "$(<stderr)"
  fi
}
dropped="warning: these characters after a number are dropped, up to the next operator"
bracket="warning: brackets and braces do not group: this one is dropped ([1+2]*3 gives 7)"
not_a_number="warning: no number stands where an operand belongs: what stands there, up to the next operator, is read as the number 0"
whitespace="warning: whitespace is removed before anything else, so this joins the parts around it into one number (1 2 gives 12)"
unclosed="warning: a '(' is still open at the end of the text: it then acts as an operator that gives 0 (12(3+4 gives 0)"
expect "plain expressions: no warning, status 0" 0 $'14\n-6\n0.5' --check "2*(3+4)" "2 * -3" ".5"
expect_warnings "a warning at the column of the first byte concerned, status 1" 1 $'2\n3' \
  "tovrel: argument 1:2: $dropped"$'\n2^3\n ^^' --check "2^3" "1+2"
expect_warnings "each warning of a text, in its order" 1 "7" \
  "tovrel: argument 1:1: $bracket"$'\n[1+2]*3\n^\n'"tovrel: argument 1:5: $bracket"$'\n[1+2]*3\n    ^' \
  --check "[1+2]*3"
expect_warnings "a tab before the finding stays a tab in the caret line" 1 "1" \
  "tovrel: argument 1:5: $not_a_number"$'\n1\t+ x\n \t  ^' --check $'1\t+ x'
expect_warnings "a finding at the end of the text: a caret behind it" 1 "0" \
  "tovrel: argument 1:5: $unclosed"$'\n(1+2\n    ^' --check "(1+2"
expect_warnings "control characters shown as blanks" 1 "12" \
  "tovrel: argument 1:5: $whitespace"$'\n1   2\n    ^' --check $'1\r\n 2'
printf '1+2\n1 2\n' >check.txt
expect_warnings "a file's line is named by the file and its number" 1 $'3\n12' \
  "tovrel: check.txt:2:3: $whitespace"$'\n1 2\n  ^' --check -f check.txt
input=check.txt
expect_warnings "standard input is -" 1 $'3\n12' "tovrel: -:2:3: $whitespace"$'\n1 2\n  ^' --check
input=empty-input
expect "without --check, no warning" 0 $'2\n12' "2^3" "1 2"
expect_error "an unreadable input outranks a warning" 2 "2" "tovrel: argument 1:2: $dropped" \
  --check "2^3" -f missing.txt

# A text longer than 80 bytes is shown as the 80 bytes around the finding,
# with "..." where it is cut, and never cut inside a UTF-8 character.
ones=$(printf '1+%.0s' {1..60})
middle="${ones}x${ones//1+/+1}"
at_start="x${ones//1+/+1}"
at_end="(${ones:0:100}1"
accents=$(printf 'x'; printf '\xc3\xa9%.0s' {1..50})
blanks=$(printf '%80s' '')
expect_warnings "a long text, clipped on both sides of the finding" 1 120 \
  "tovrel: argument 1:121: $not_a_number"$'\n'"...${middle:80:80}..."$'\n'"   ${blanks:0:40}^" \
  --check "$middle"
expect_warnings "a long text, clipped behind a finding at its start" 1 60 \
  "tovrel: argument 1:1: $not_a_number"$'\n'"${at_start:0:80}..."$'\n^' --check "$at_start"
expect_warnings "a long text, clipped before a finding at its end" 1 0 \
  "tovrel: argument 1:103: $unclosed"$'\n'"...${at_end:22}"$'\n'"   $blanks^" --check "$at_end"
expect_warnings "a long text, cut between UTF-8 characters" 1 0 \
  "tovrel: argument 1:1: $not_a_number"$'\n'"${accents:0:40}..."$'\n'"$(printf '^%.0s' {1..79})" \
  --check "$accents"

# Ten warnings a text at most, then the number of the others: what a text's
# warnings print does not grow with its length.
brackets_of() { printf '[%.0s' $(seq "$1"); }
run --check "$(brackets_of 1000)" "1+2"
cp stderr thousand.txt
[[ $status == 1 && $(<stdout) == $'0\n3' && $(wc -l <stderr) == 31 &&
  $(sed -n 2p stderr) == "$(brackets_of 80)..." &&
  $(tail -n 1 stderr) == "tovrel: argument 1: note: 991 more warnings not shown" ]] ||
  fail "a text of a thousand brackets: ten warnings, then the number of the others"
run --check "$(brackets_of 4000)" "1+2"
[[ $status == 1 && $(tail -n 1 stderr) == "tovrel: argument 1: note: 3991 more warnings not shown" &&
  $(($(wc -c <stderr) - $(wc -c <thousand.txt))) == 1 ]] ||
  fail "four times the brackets: the same warnings, the count one digit longer"
run --check "$(brackets_of 10)"
[[ $(wc -l <stderr) == 31 && $(tail -n 1 stderr) == "tovrel: argument 1: note: 1 more warning not shown" ]] ||
  fail "eleven findings: ten warnings, and one counted"

# Inputs
printf '2*(3+4)\n1 + 2\n\n' >input.txt
input=input.txt
expect "standard input, one expression a line" 0 $'14\n3\n0'
expect "-f - is standard input" 0 $'14\n3\n0' -f -
printf '1+2\r\n\r\n4\r\n' >crlf.txt
input=crlf.txt
expect "lines ending in CR LF" 0 $'infix: [1] + [2]\n3\ninfix: \n0\ninfix: [4]\n4' --infix
printf '1+2\x1a\n4\n' >control-z.txt
input=control-z.txt
expect "a Ctrl-Z byte is a character like any other" 0 $'3\n4'
printf '1\n2' >unterminated.txt
input=unterminated.txt
expect "a last line without a line feed" 0 $'1\n2'
input=empty-input
expect "an empty input gives no value" 0 "" -f empty-input
expect "-f FILE" 0 $'14\n0.30000000000000004' -f lines.txt
expect "-fFILE" 0 $'14\n0.30000000000000004' -flines.txt
input=unterminated.txt
expect "arguments and files in the order given" 0 $'5\n14\n0.30000000000000004\n6\n1\n2\n7' \
  5 -f lines.txt 6 -f - 7
input=empty-input

# Every byte as written: no line end rewritten, on any system.
run "2*(3+4)" "1/0"
cmp -s stdout <(printf '14\ninf\n') || fail "the output holds exactly the bytes of the values"

# A line longer than any buffer, from a file and from standard input.
{
  printf '1'
  for _ in {1..1000}; do printf '+1%.0s' {1..1000}; done
  printf '\n2\n'
} >long.txt
expect "a line of two million characters" 0 $'1000001\n2' -f long.txt
input=long.txt
expect "the same line from standard input" 0 $'1000001\n2'
input=empty-input

# A line that holds a NUL byte cannot reach the library whole: it is reported
# and gives no value, and the lines around it are evaluated.
printf '1+2\0+100\n4\n' >nul-inside.txt
printf '\0\n5\0*1000\n6\n\0' >nul-lines.txt
input=nul-inside.txt
expect_error "a NUL byte inside a line from standard input" 1 "4" \
  "tovrel: -:1: the line holds a NUL byte"
expect_error "a NUL byte inside a line with the token texts asked for" 1 \
  $'infix: [4]\npostfix: [4]\n4' "tovrel: -:1: the line holds a NUL byte" \
  --infix --postfix
input=empty-input
expect_error "a NUL byte inside a line of a file" 1 $'7\n4\n8' \
  "tovrel: nul-inside.txt:1: the line holds a NUL byte" 7 -f nul-inside.txt 8
run -f nul-lines.txt
[[ $status == 1 && $(<stdout) == 6 &&
  $(<stderr) == $'tovrel: nul-lines.txt:1: the line holds a NUL byte
tovrel: nul-lines.txt:2: the line holds a NUL byte
tovrel: nul-lines.txt:4: the line holds a NUL byte' ]] ||
  fail "a NUL byte alone, after a number and on a last line without a line feed: each reported"
expect_error "an unreadable input outranks a line with a NUL byte" 2 "4" \
  "tovrel: nul-inside.txt:1: the line holds a NUL byte" -f nul-inside.txt -f missing.txt
[[ $(sed -n 2p stderr) == "tovrel: missing.txt: "?* ]] ||
  fail "an unreadable input after a line with a NUL byte is reported too"

# With --keep-lines, a text that gives no value prints an empty line for each
# line that it would have printed: output line N is that of expression N, and
# pasted beside the input, each line stands beside its value.
# expect_kept DESCRIPTION OUTPUT ARGUMENT...: the exact bytes on standard output.
expect_kept() {
  local description=$1 expected=$2
  shift 2
  run --keep-lines "$@"
  if ! cmp -s stdout <(printf '%s' "$expected"); then
    fail "$description"
    printf '  expected: %q\n  actual:   %q\n' "$expected" "$(od -c stdout)"
  fi
}
expect_kept "an empty line for each line with a NUL byte" $'\n\n6\n\n' -f nul-lines.txt
expect_kept "arguments and files counted alike" $'7\n\n4\n8\n' 7 -f nul-inside.txt 8
expect_kept "an empty line for each text asked for" $'\n\n\ninfix: [4]\npostfix: [4]\n4\n' \
  --infix --postfix -f nul-inside.txt
expect_kept "an empty infix text is no empty line" $'infix: \n0\n' --infix ""
expect_kept "a file that cannot be read gives no line" $'1\n' -f missing.txt 1
printf '1+2\n2^3\n\0\n0/0\n' >pairs.txt
run --keep-lines -f pairs.txt
[[ $(paste pairs.txt stdout | tr '\0' '@') == $'1+2\t3\n2^3\t2\n@\t\n0/0\tnan' ]] ||
  fail "pasted beside the input, each line stands beside its value"

# Inputs that cannot be read
expect_error "a file that does not exist" 2 $'1\n2' "tovrel: missing.txt: ?*" 1 -f missing.txt 2
expect_error "a folder given as a file" 2 "" "tovrel: folder: ?*" -f folder
expect_error "an unreadable input outranks a NaN value" 2 "nan" "tovrel: missing.txt: ?*" \
  0/0 -f missing.txt

# Output that cannot be written
if [[ -w /dev/full ]]; then
  for arguments in "1 2" --help --version; do
    # shellcheck disable=SC2086 # one word per argument
    "${tovrel[@]}" $arguments >/dev/full 2>stderr
    status=$?
    [[ $status == 3 && $(<stderr) == "tovrel: standard output: "?* ]] ||
      fail "$arguments to a full device: status 3 (status $status, error $(<stderr))"
  done
fi

if ((failures)); then
  echo "tovrel: $failures failed"
  exit 1
fi
echo "tovrel: all cases passed"
