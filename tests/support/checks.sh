# SPDX-License-Identifier: MIT
# The checks of the test scripts, to be sourced: `check NAME COMMAND...` runs
# the command, prints PASS or FAIL with the name (after CHECK_PREFIX, when the
# script sets one) and counts the outcome in `passed` or `failed`.
passed=0
failed=0

check() {
  local name=$1
  shift
  if "$@"; then
    echo "PASS: ${CHECK_PREFIX:-}$name"
    passed=$((passed + 1))
  else
    echo "FAIL: ${CHECK_PREFIX:-}$name"
    failed=$((failed + 1))
  fi
}
