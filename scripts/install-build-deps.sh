#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs, where they are missing, Debian's packages that the native tree of
# the preset linux and its unit tests need (scripts/system-packages.sh):
# cmake, make, g++, GoogleTest, X11's headers, clang-format-14, mandoc and the
# locales; and the packages given as arguments. Runs as root when something
# is missing.
set -euo pipefail
source "$(dirname "$0")/system-packages.sh"
install_missing "${native_build_packages[@]}" "${native_tests_packages[@]}" \
  "${unit_test_packages[@]}" "$@"
