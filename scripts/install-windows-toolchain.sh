#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs, where they are missing, Debian's packages that the Windows builds
# and their Wine tests need: MinGW-w64 for x64 and x86 (posix thread model),
# Wine for both (x86 through the i386 architecture), msitools and wixl for the
# installer packages, osslsigncode and openssl for signing, and LLVM's dlltool,
# clang and lld-link for MSVC's import library and the client that checks it.
# Runs as root.
set -euo pipefail

packages=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine64 wine32:i386 wine64-tools
  msitools wixl osslsigncode openssl llvm clang-14 lld)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
if [[ ${#missing[@]} -eq 0 ]]; then
  echo "Windows toolchain: already installed"
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "$0: must run as root to install: ${missing[*]}" >&2
  exit 1
fi
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y "${missing[@]}"
