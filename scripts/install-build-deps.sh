#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs, when missing, what the native build and its tests need on Debian.
set -euo pipefail

# x11proto-dev: X11's Xmd.h, beside which the tests compile the public header;
# clang-format-14: the test that every C and C++ file is formatted.
packages=(cmake make g++ libgtest-dev locales x11proto-dev clang-format-14)
for extra in "$@"; do packages+=("$extra"); done

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
