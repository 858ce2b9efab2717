#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Mirvane.dll and the installer packages for x64 and x86 with MinGW-w64
# and wixl (presets windows-x64 and windows-x86, target msi) and runs the Wine
# tests of both: the DLL's, then the packages' (the x86 ones also in a 64-bit
# prefix). Exits non-zero when a build or a test fails; both architectures are
# tried either way.
set -uo pipefail

cd "$(dirname "$0")/.."
status=0
for arch in x64 x86; do
  preset=windows-$arch
  if cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" --parallel "$(nproc)" &&
    cmake --build --preset "$preset" --target msi --parallel "$(nproc)"; then
    tests/wine/run-wine-tests.sh "$arch" "build/$preset" || status=1
    tests/wine/run-msi-tests.sh "$arch" "build/$preset" || status=1
    # The x86 packages once more, as on 64-bit Windows.
    if [[ $arch == x86 ]]; then
      tests/wine/run-msi-tests.sh x86-on-x64 "build/$preset" || status=1
    fi
  else
    echo "FAIL: $arch: build"
    status=1
  fi
done
exit $status
