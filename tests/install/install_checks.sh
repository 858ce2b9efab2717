#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The checks of the linux build installed into a prefix of its own, each a
# CTest test (tests/install/CMakeLists.txt, label install): the installed
# tree, its library, tovrel, pkg-config and the CMake package, then every
# example built against that prefix alone, with CMake and find_package (by
# ctest --build-and-test) and with make and pkg-config, and the Python and C#
# clients (Mono) run against it.
#
#   tests/install/install_checks.sh BUILD_DIR FOLDER CHECK [ARGUMENT...]
#
# runs the check CHECK, one of the functions below, on the install of
# BUILD_DIR into FOLDER/prefix, and exits non-zero when it fails.
set -uo pipefail

[[ $# -ge 3 ]] || {
  echo "usage: $0 BUILD_DIR FOLDER CHECK [ARGUMENT...]" >&2
  exit 2
}
source "$(dirname "$0")/../release/expected_lists.sh"
build=$1
scratch=$2
shift 2
readonly build scratch prefix=$scratch/prefix
mkdir -p "$scratch"

# The files and links of a folder, relative to it.
tree_files() {
  (cd "$1" && find . ! -type d | sed 's|^\./||')
}

installs() {
  rm -rf "$prefix" && cmake --install "$build" --prefix "$prefix" >/dev/null
}

installed_tree_is_complete() {
  tree_files "$prefix" | same_list linux-tree.txt
}

soname_is_major() {
  readelf -d "$prefix/lib/libmirvane.so.$version" |
    grep -qF "Library soname: [libmirvane.so.$major]"
}

installed_tovrel_runs() {
  [[ $("$prefix/bin/tovrel" "2*(3+4)") == 14 ]]
}

with_pkg_config() {
  PKG_CONFIG_PATH=$prefix/lib/pkgconfig "$@"
}

pkg_config_knows_the_version() {
  [[ $(with_pkg_config pkg-config --modversion mirvane) == "$version" ]] &&
    with_pkg_config pkg-config --atleast-version=1.0 mirvane &&
    ! with_pkg_config pkg-config --atleast-version=$((major + 1)).0 mirvane
}

# find_package(Mirvane VERSION) in a project of its own.
finds_version() {
  local folder=$scratch/find-$1
  rm -rf "$folder" && mkdir -p "$folder" &&
    printf 'cmake_minimum_required(VERSION 3.16)\nproject(Find LANGUAGES NONE)\nfind_package(Mirvane %s REQUIRED)\n' \
      "$1" >"$folder/CMakeLists.txt" &&
    cmake -S "$folder" -B "$folder/build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null 2>&1
}

does_not_find_version() {
  ! finds_version "$1"
}

readonly warnings="-Wall -Wextra -pedantic -Werror"

builds_with_make() {
  rm -rf "$scratch/make" && mkdir -p "$scratch/make" &&
    with_pkg_config make -s -C "$scratch/make" -f "$repository/examples/make/Makefile" \
      CFLAGS="-O2 $warnings" CXXFLAGS="-O2 $warnings" >/dev/null
}

# Each example program loads the library of the prefix, not of the build.
loads_the_installed_library() {
  local folder=$1 program resolved
  for program in tovrel_expr evaluator_lpvtbl evaluator; do
    resolved=$(LD_LIBRARY_PATH=$prefix/lib ldd "$folder/$program" | sed -n 's/^\s*libmirvane\.so\.[0-9]* => \(\S*\).*/\1/p')
    [[ $resolved == "$prefix/lib/libmirvane.so.$major" ]] || {
      echo "    $program loads ${resolved:-no libmirvane}"
      return 1
    }
  done
}

prints() {
  local expected=$1 output
  shift
  output=$(LD_LIBRARY_PATH=$prefix/lib "$@") || return 1
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$output")
}

examples_print_what_they_should() {
  local folder=$1
  prints $'2*(3+4) = 14\n0.1+0.2 = 0.30000000000000004\n1/0 = inf' \
    "$folder/tovrel_expr" "2*(3+4)" "0.1+0.2" "1/0" &&
    prints $'infix:   [2] * ( [3] + [4] )\npostfix: [2] [3] [4] + *\nvalue:   14' \
      "$folder/evaluator_lpvtbl" &&
    prints $'infix:   [3] * [-2]\npostfix: [3] [-2] *\nvalue:   -6' \
      "$folder/evaluator_lpvtbl" "3*-2" &&
    prints $'[3] * [-2] -> [3] [-2] * -> -6\n[100] + [2] -> [100] [2] + -> 102' \
      "$folder/evaluator" "3*-2" "1e+2"
}

# The clients in other languages, against the installed library: Python's
# ctypes finds libmirvane.so.1 on the loader's path, and Mono maps the C#
# samples' Mirvane.dll to it (examples/csharp/TovrelExpr.exe.config).
python_sample_prints() {
  prints $'2*(3+4) = 14.0\n0.1+0.2 = 0.30000000000000004\n1/0 = inf\n3*-2 = -6.0' \
    python3 "$repository/examples/python/evaluate.py" "2*(3+4)" "0.1+0.2" "1/0" "3*-2"
}

# The win32com sample of Mirvane.Evaluator needs Windows and pywin32: here it
# is only compiled.
python_win32com_sample_compiles() {
  python3 -c 'import sys; compile(open(sys.argv[1]).read(), sys.argv[1], "exec")' \
    "$repository/examples/python/mirvane_evaluator.py"
}

readonly csharp=$scratch/csharp

# A Mono program of the C# sources given, with the samples' library map.
builds_csharp() {
  local program=$1
  shift
  mkdir -p "$csharp" && mcs -warnaserror+ -out:"$csharp/$program.exe" "$@" >/dev/null &&
    cp "$repository/examples/csharp/TovrelExpr.exe.config" "$csharp/$program.exe.config"
}

# The COM sample creates its object through the COM run time, which Linux
# lacks; its declaration of the interface is driven here through the class
# factory instead.
builds_the_csharp_samples() {
  local examples=$repository/examples/csharp
  builds_csharp TovrelExpr "$examples/TovrelExpr.cs" &&
    builds_csharp ComEvaluator "$examples/ComEvaluator.cs" &&
    builds_csharp ComEvaluatorOnLinux -main:ComEvaluatorOnLinux \
      "$repository/tests/clients/ComEvaluatorOnLinux.cs" "$examples/ComEvaluator.cs"
}

csharp_dllimport_sample_prints() {
  prints $'2*(3+4) = 14\n0.1+0.2 = 0.30000000000000004\n1/0 = Infinity\n1e+2 = 102' \
    mono "$csharp/TovrelExpr.exe" "2*(3+4)" "0.1+0.2" "1/0" "1e+2"
}

csharp_com_declaration_drives_the_object() {
  prints $'infix:   [1] + [2] * [3]\npostfix: [1] [2] [3] * +\nvalue:   7\nafter Reset, infix: \'\'\nDllCanUnloadNow: 0' \
    mono "$csharp/ComEvaluatorOnLinux.exe" "1 + 2*3"
}

# PowerShell's Add-Type compiles the sample's member definition as C#; here
# Mono compiles it into the same class and calls it.
powershell_declaration_calls_the_library() {
  local folder=$scratch/powershell
  rm -rf "$folder" && mkdir -p "$folder" && {
    printf 'using System;\nusing System.Runtime.InteropServices;\nnamespace Mirvane {\npublic static class Native {\n'
    awk "/-MemberDefinition @'\$/ { inside = 1; next } /^'@/ { inside = 0 } inside" \
      "$repository/examples/powershell/Evaluate.ps1"
    printf '}\nstatic class Program {\nstatic void Main(string[] args) {\n'
    printf 'Console.WriteLine(Native.TovrelExpr(args[0]).ToString("R"));\n}\n}\n}\n'
  } >"$folder/Native.cs" && grep -q 'TovrelExpr(string text);' "$folder/Native.cs" &&
    builds_csharp Native "$folder/Native.cs" && prints "-6" mono "$csharp/Native.exe" "3*-2"
}

"$@"
