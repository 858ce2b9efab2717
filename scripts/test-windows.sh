#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Mirvane.dll and MirvaneAutomation.dll for x64 and x86 with MinGW-w64
# (presets windows-x64 and windows-x86) and runs each tree's tests (ctest
# --preset windows-x64 and windows-x86): both DLLs' under Wine (label wine),
# each in a prefix of its own, the script tests under the cscript of the
# tree's bitness, then the installer packages' under Wine's msiexec (label
# msi; the x86 ones also in a 64-bit prefix). Exits non-zero when a build or a
# test fails; both architectures are tried either way. Installs the Windows
# toolchain and Wine when they are missing (scripts/install-windows-toolchain.sh).
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

scripts/install-windows-toolchain.sh >&2 || exit 1

status=0
for preset in windows-x64 windows-x86; do
  if cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset"; then
    ctest --preset "$preset" || status=1
  else
    echo "FAIL: $preset: build"
    status=1
  fi
done
exit $status
