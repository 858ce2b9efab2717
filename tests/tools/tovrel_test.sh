#!/usr/bin/env bash
# The tovrel command on the worked examples: arguments, standard input, texts.
set -u
tovrel=$1
failures=0

expect() {
  local description=$1 expected=$2 actual=$3
  if [[ "$actual" != "$expected" ]]; then
    printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$description" "$expected" "$actual"
    failures=$((failures + 1))
  fi
}

expect "one argument" "14" "$("$tovrel" "2*(3+4)")"
expect "one line per argument" $'7\n10\n21\n-4\n1\n3.5\n-6\n7\n3\n0\n0' \
  "$("$tovrel" "1+2*3" "2*3+4" "(1+2)*(3+4)" "1-2-3" "8/4/2" "7/2" "3*-2" "[1+2]*3" "2(3)" "12(3+4" "()")"
expect "shortest round-trip values" $'0.30000000000000004\ninf\n-inf\nnan' \
  "$("$tovrel" "0.1+0.2" "1/0" "-1/0" "0/0")"
expect "an expression that starts with a minus" "1" "$("$tovrel" "-3+4")"
expect "standard input, one expression a line" $'14\n3\n0' "$(printf '2*(3+4)\n1 + 2\n\n' | "$tovrel")"
expect "the two texts" $'infix: [2] * ( [3] + [4] )\npostfix: [2] [3] [4] + *\n14' \
  "$("$tovrel" --infix --postfix "2*(3+4)")"
expect "options end at --" $'infix: [3] * [-2]\n-6' "$("$tovrel" --infix -- "3*-2")"

if ((failures)); then
  echo "$failures failed"
  exit 1
fi
echo "tovrel: all cases passed"
