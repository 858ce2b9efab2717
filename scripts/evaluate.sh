#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the library and the tovrel command, and evaluates the expressions
# given as arguments. Installs what configuring and building the tree of the
# preset linux needs, when it is missing (scripts/system-packages.sh): cmake,
# make, g++, GoogleTest and X11's headers.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

if (($# == 0)); then
  echo "usage: scripts/evaluate.sh EXPRESSION..." >&2
  exit 2
fi

source scripts/system-packages.sh
install_missing "${native_build_packages[@]}" "${native_tests_packages[@]}" >&2
cmake --preset linux >/dev/null
cmake --build --preset linux --target tovrel >/dev/null
build/linux/tools/tovrel "$@"
