#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The release archive's CMake package as a Windows developer meets it, for one
# architecture, each check a CTest test (tests/release/CMakeLists.txt, labels
# packages and wine): a MinGW-w64 project finds it with find_package in the
# unpacked archive, takes the DLL and import library of its architecture, and
# builds a client of the flat exports and the archive's samples. Under Wine the
# client runs beside the DLL, and the samples run registration-free with the
# archive's application manifest.
#
#   tests/release/windows-package/package_checks.sh x64|x86 ARCHIVE_FOLDER FOLDER CHECK [ARGUMENT...]
#
# runs the check CHECK, one of the functions below, with the prefix of FOLDER
# (tests/wine/wine_prefix.sh), and exits non-zero when it fails.
set -uo pipefail

source "$(dirname "$0")/../../wine/wine_prefix.sh" "$@"
shift 3
readonly archive=$build consumer=$scratch/consumer
version=$(project_version)
readonly version
case $arch in
  x64) toolchain=mingw-x64.cmake ;;
  x86) toolchain=mingw-x86.cmake ;;
esac

# The consumer configured with find_package(Mirvane WANTED). The toolchain
# looks for packages below its own root only, and the archive lies outside it:
# Mirvane_DIR names the archive's cmake folder.
configure_consumer() {
  cmake -S "$repository/tests/release/windows-package" -B "$2" \
    -DCMAKE_TOOLCHAIN_FILE="$repository/cmake/toolchains/$toolchain" \
    -DMirvane_DIR="$archive/cmake" -DMIRVANE_WANTED_VERSION="$1"
}

# Where nothing re-roots the search, as on Windows, the archive's folder in
# CMAKE_PREFIX_PATH is enough.
prefix_path_finds_the_package() {
  local folder=$scratch/prefix-path
  mkdir -p "$folder" &&
    printf 'cmake_minimum_required(VERSION 3.21)\nproject(Find LANGUAGES C)\nfind_package(Mirvane %s REQUIRED)\n' \
      "$version" >"$folder/CMakeLists.txt" &&
    cmake -S "$folder" -B "$folder/build" -DCMAKE_PREFIX_PATH="$archive" >/dev/null 2>&1
}

# find_package(Mirvane WANTED) finds this version, the DLL of the architecture
# and its import library, in a consumer configured in FOLDER.
finds_the_package() {
  local output
  output=$(configure_consumer "$1" "$2" 2>&1) || {
    echo "$output" | tail -5
    return 1
  }
  grep -qF "Mirvane $version: $archive/$arch/bin/Mirvane.dll through $archive/$arch/lib/libMirvane.dll.a" \
    <<<"$output"
}

refuses_the_version() {
  ! configure_consumer "$1" "$scratch/refused-$1" >/dev/null 2>&1
}

builds() {
  cmake --build "$consumer" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >/dev/null
}

flat_client_runs() {
  wine_run "$consumer/flat_client.exe"
}

# Each sample with the archive's DLL beside it, and the archive's application
# manifest as its own: nothing is registered.
samples_run_registration_free() {
  local folder=$scratch/samples sample output
  mkdir -p "$folder" && cp "$archive/$arch/bin/Mirvane.dll" "$folder/" || return 1
  for sample in evaluate_c evaluate_cpp; do
    cp "$consumer/$sample.exe" "$folder/" &&
      cp "$archive/examples/application.manifest" "$folder/$sample.exe.manifest" &&
      output=$(wine_run "$folder/$sample.exe" "3*-2") &&
      diff <(printf 'infix:   [3] * [-2]\npostfix: [3] [-2] *\nvalue:   -6\n') \
        <(printf '%s\n' "${output//$'\r'/}") || {
      echo "    $sample failed"
      return 1
    }
  done
}

run_check "$@"
