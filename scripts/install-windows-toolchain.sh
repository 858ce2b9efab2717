#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs, where they are missing, Debian's packages that the Windows trees
# and their tests under Wine need (scripts/system-packages.sh): MinGW-w64 for
# x64 and x86 (posix thread model), LLVM's dlltool, clang and lld-link for
# MSVC's import library and the client that checks it, Wine's IDL compiler,
# msitools and wixl for the installer packages, and Wine for x64 and x86
# (adding the architecture i386 to dpkg); and the packages given as
# arguments. Runs as root when something is missing.
set -euo pipefail
source "$(dirname "$0")/system-packages.sh"
install_missing "${windows_build_packages[@]}" "$@"
install_wine "${wine_packages[@]}"
