#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The unit tests under the sanitizers: the whole suite under AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer (the exhausted-memory tests
# among them, whose every leak LeakSanitizer reports at exit), then the thread
# tests under ThreadSanitizer. Every finding stops its test and fails the run.
# Installs what the native trees and their unit tests need when it is missing
# (scripts/install-build-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

scripts/install-build-deps.sh >&2

echo "== AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer: the unit tests"
cmake --preset asan
cmake --build --preset asan
ctest --preset asan

echo "== ThreadSanitizer: the thread tests"
cmake --preset tsan
cmake --build --preset tsan
# ThreadSanitizer's fixed memory layout cannot cope with the widest address
# randomisation of some kernels; the tests do not depend on it.
no_randomisation=()
if setarch "$(uname -m)" --addr-no-randomize true 2>/dev/null; then
  no_randomisation=(setarch "$(uname -m)" --addr-no-randomize)
fi
"${no_randomisation[@]}" ctest --preset tsan

echo "Sanitizer runs passed."
