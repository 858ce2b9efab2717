#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The release archive's CMake package as a Windows developer meets it, for one
# architecture: a MinGW-w64 project finds it with find_package in the unpacked
# archive, takes the DLL and import library of its architecture, and builds a
# client of the flat exports and the archive's samples. Under Wine the client
# runs beside the DLL, and the samples run registration-free with the
# archive's application manifest.
#
#   tests/release/windows-package/run.sh x64|x86 ARCHIVE_FOLDER
#
# Exits non-zero when any check fails.
set -uo pipefail

source "$(dirname "$0")/../../wine/wine_prefix.sh" "$@"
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

finds_the_package() {
  local output
  output=$(configure_consumer "$1" "$consumer" 2>&1) || {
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
  cmake --build "$consumer" --parallel "$(nproc)" >/dev/null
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

major=${version%%.*}
check "find_package(Mirvane 1.0) finds $version, the $arch DLL and libMirvane.dll.a" \
  finds_the_package 1.0
check "find_package(Mirvane $((major + 1)).0) finds nothing" refuses_the_version "$((major + 1)).0"
check "find_package(Mirvane $version) finds it" finds_the_package "$version"
check "the archive's folder in CMAKE_PREFIX_PATH finds it" prefix_path_finds_the_package
check "the client and the archive's samples build with Mirvane::mirvane" builds
check "fresh prefix boots" boot_prefix
check "the client calls TovrelExpr and MirvaneVersion beside the DLL" flat_client_runs
check "the samples run registration-free with the archive's manifest" \
  samples_run_registration_free

echo "windows-package-$arch: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
