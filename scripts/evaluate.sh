#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the library and the tovrel command, and
# evaluates the expressions given as arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

if (($# == 0)); then
  echo "usage: scripts/evaluate.sh EXPRESSION..." >&2
  exit 2
fi

scripts/install-build-deps.sh >&2
cmake --preset linux >/dev/null
cmake --build --preset linux --target tovrel >/dev/null
build/linux/tools/tovrel "$@"
