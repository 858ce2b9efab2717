#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the linux build into a temporary prefix, checks the installed tree,
# and builds and runs every example against that prefix alone: with CMake and
# find_package, and with make and pkg-config, and runs the Python and C#
# clients (Mono) against it. Then makes the release archives
# (cpack --preset linux, cpack --preset windows) and Debian's packages
# (scripts/make-debian-packages.sh), checks each one's file list against
# tests/release/ and that their binaries are stripped, runs lintian on each
# package, and builds clients against the packages unpacked into a temporary
# root (never installed) to see which dependency dpkg-shlibdeps gives them.
# The .zip's texts must be Windows text, and its CMake package serve a
# MinGW-w64 consumer of each architecture, whose programs run under Wine.
# Reuses the linux and Windows builds (each is built here only if it is not
# yet). Exits non-zero when any check fails.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

scripts/install-build-deps.sh pkgconf dpkg-dev file lintian python3 mono-mcs mono-runtime >&2 || exit 1
scripts/install-windows-toolchain.sh >&2 || exit 1

repository=$(pwd)
version=$(sed -n 's/^project(Mirvane VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
major=${version%%.*}
packages=build/packages

for preset in linux windows-x86 windows-x64; do
  cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" >/dev/null || {
    echo "FAIL: build $preset"
    exit 1
  }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/mirvane-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

source tests/support/checks.sh

# An expected list of tests/release/, with the project's version put in.
expected_list() {
  grep -v "^#" "tests/release/$1" | sed -e "s/@VERSION@/$version/g" -e "s/@MAJOR@/$major/g"
}

# Differences are shown; the lists are sorted first.
same_list() {
  diff <(expected_list "$1") <(LC_ALL=C sort)
}

# The files and links of a folder, relative to it.
tree_files() {
  (cd "$1" && find . ! -type d | sed 's|^\./||')
}

# The files and links of an archive listing, without its first folder level
# and without folders.
archive_files() {
  grep -v '/$' | sed "s|^$1||"
}

installs() {
  cmake --install build/linux --prefix "$prefix" >/dev/null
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
  mkdir -p "$folder" &&
    printf 'cmake_minimum_required(VERSION 3.16)\nproject(Find LANGUAGES NONE)\nfind_package(Mirvane %s REQUIRED)\n' \
      "$1" >"$folder/CMakeLists.txt" &&
    cmake -S "$folder" -B "$folder/build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null 2>&1
}

package_version_accepts_what_it_serves() {
  finds_version 1.0 && finds_version "$version" && ! finds_version 0.9 &&
    ! finds_version $((major + 1)).0
}

readonly warnings="-Wall -Wextra -pedantic -Werror"

builds_with_cmake() {
  cmake -S examples/cmake -B "$scratch/cmake" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$warnings" -DCMAKE_CXX_FLAGS="$warnings" >/dev/null &&
    cmake --build "$scratch/cmake" >/dev/null
}

# The package asks for C++11, which the header needs, of a project that asks
# for C++98.
lifts_a_cxx98_project_to_cxx11() {
  cmake -S examples/cmake -B "$scratch/cxx98" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_STANDARD=98 -DCMAKE_CXX_EXTENSIONS=OFF -DCMAKE_CXX_FLAGS="$warnings" >/dev/null &&
    cmake --build "$scratch/cxx98" --target evaluator >/dev/null
}

builds_with_make() {
  mkdir -p "$scratch/make" &&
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
    python3 examples/python/evaluate.py "2*(3+4)" "0.1+0.2" "1/0" "3*-2"
}

readonly csharp=$scratch/csharp

# A Mono program of the C# sources given, with the samples' library map.
builds_csharp() {
  local program=$1
  shift
  mkdir -p "$csharp" && mcs -warnaserror+ -out:"$csharp/$program.exe" "$@" >/dev/null &&
    cp examples/csharp/TovrelExpr.exe.config "$csharp/$program.exe.config"
}

# The COM sample creates its object through the COM run time, which Linux
# lacks; its declaration of the interface is driven here through the class
# factory instead.
builds_the_csharp_samples() {
  builds_csharp TovrelExpr examples/csharp/TovrelExpr.cs &&
    builds_csharp ComEvaluator examples/csharp/ComEvaluator.cs &&
    builds_csharp ComEvaluatorOnLinux -main:ComEvaluatorOnLinux \
      tests/clients/ComEvaluatorOnLinux.cs examples/csharp/ComEvaluator.cs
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
  mkdir -p "$folder" && {
    printf 'using System;\nusing System.Runtime.InteropServices;\nnamespace Mirvane {\npublic static class Native {\n'
    awk "/-MemberDefinition @'\$/ { inside = 1; next } /^'@/ { inside = 0 } inside" \
      examples/powershell/Evaluate.ps1
    printf '}\nstatic class Program {\nstatic void Main(string[] args) {\n'
    printf 'Console.WriteLine(Native.TovrelExpr(args[0]).ToString("R"));\n}\n}\n}\n'
  } >"$folder/Native.cs" && grep -q 'TovrelExpr(string text);' "$folder/Native.cs" &&
    builds_csharp Native "$folder/Native.cs" && prints "-6" mono "$csharp/Native.exe" "3*-2"
}

makes_packages() {
  cpack --preset "$1" >/dev/null
}

tarball=$packages/mirvane-$version-Linux.tar.gz
zip=$packages/mirvane-$version-windows.zip
debian_packages=(libmirvane$major libmirvane-dev mirvane-tools)

tarball_holds_the_tree() {
  tar tzf "$tarball" | archive_files "mirvane-$version-Linux/" | LC_ALL=C sort |
    same_list linux-tree.txt
}

zip_holds_both_architectures() {
  cmake -E tar tf "$zip" | archive_files "mirvane-$version-windows/" | LC_ALL=C sort |
    same_list windows-zip.txt
}

# nm finds no symbols in a stripped binary.
stripped() {
  local nm=$1 binary
  shift
  for binary in "$@"; do
    "$nm" "$binary" 2>&1 | grep -q 'no symbols' || {
      echo "    $binary is not stripped"
      return 1
    }
  done
}

linux_binaries_are_stripped() {
  mkdir -p "$scratch/tarball" && tar xzf "$tarball" -C "$scratch/tarball" &&
    stripped nm "$scratch/tarball/mirvane-$version-Linux/lib/libmirvane.so.$version" \
      "$scratch/tarball/mirvane-$version-Linux/bin/tovrel"
}

makes_debian_packages() {
  scripts/make-debian-packages.sh >/dev/null
}

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
architecture=$(dpkg-architecture -qDEB_HOST_ARCH)

debian_package() {
  echo "$packages/${1}_${version}_$architecture.deb"
}

debian_packages_hold_their_files() {
  local name
  for name in "${debian_packages[@]}"; do
    dpkg-deb --fsys-tarfile "$(debian_package "$name")" | tar t | archive_files ./ | LC_ALL=C sort |
      sed "s|/$multiarch/|/@MULTIARCH@/|" | sed "s|^|$name: |" >"$scratch/$name.files"
    diff <(expected_list "debian-$name.txt" | sed "s|^|$name: |") "$scratch/$name.files" || return 1
  done
}

# lintian says nothing of any level from warning up.
lintian_finds_nothing() {
  local name report files=()
  for name in "${debian_packages[@]}"; do files+=("$(debian_package "$name")"); done
  report=$(lintian --display-level ">=warning" "${files[@]}" 2>&1 |
    grep -v "running with root privileges")
  [[ -z $report ]] || {
    echo "$report" | sed 's/^/    /'
    return 1
  }
}

unpacked=$scratch/unpacked

# The data of every package, and the library package's control files, where
# dpkg-shlibdeps looks for its symbols.
unpacks() {
  local name
  for name in "${debian_packages[@]}"; do
    dpkg -x "$(debian_package "$name")" "$unpacked" || return 1
  done
  dpkg-deb -e "$(debian_package "libmirvane$major")" "$unpacked/DEBIAN"
}

unpacked_tovrel_runs() {
  [[ $("$unpacked/usr/bin/tovrel" --version) == "tovrel (Mirvane) $version" ]]
}

debian_binaries_are_stripped() {
  stripped nm "$unpacked/usr/lib/$multiarch/libmirvane.so.$version" "$unpacked/usr/bin/tovrel"
}

# A client built with the unpacked mirvane.pc; -O prints the dependencies.
client_depends_on() {
  local source=$1 expected=$2 client=$scratch/debian-client-$RANDOM dependencies
  mkdir -p "$scratch/debian" && : >"$scratch/debian/control" &&
    cc -o "$client" "$source" $(PKG_CONFIG_PATH=$unpacked/usr/lib/$multiarch/pkgconfig \
      pkg-config --cflags --libs mirvane) || return 1
  dependencies=$(cd "$scratch" && dpkg-shlibdeps -O -S"$unpacked" -l"$unpacked/usr/lib/$multiarch" \
    "$client" 2>"$scratch/shlibdeps.log") || {
    sed 's/^/    /' "$scratch/shlibdeps.log"
    return 1
  }
  echo "    $dependencies"
  [[ ", ${dependencies#shlibs:Depends=}, " == *", $expected, "* ]]
}

version_client() {
  printf '#include "mirvane.h"\nint main(void) { return MirvaneVersion() != MIRVANE_VERSION; }\n' \
    >"$scratch/version_client.c" && echo "$scratch/version_client.c"
}

readonly zip_top=$scratch/zip/mirvane-$version-windows

windows_binaries_are_stripped() {
  mkdir -p "$scratch/zip" && (cd "$scratch/zip" && cmake -E tar xf "$repository/$zip") &&
    stripped x86_64-w64-mingw32-nm "$zip_top/x64/bin/Mirvane.dll" "$zip_top/x64/bin/tovrel.exe" &&
    stripped i686-w64-mingw32-nm "$zip_top/x86/bin/Mirvane.dll" "$zip_top/x86/bin/tovrel.exe"
}

# Each line of the .zip's notes, documents and samples ends with CR LF.
zip_texts_are_windows_text() {
  local file
  for file in README.txt LICENSE CHANGELOG.md language.md windows.md examples/evaluate.c \
    examples/evaluate.cpp examples/application.manifest; do
    [[ -s $zip_top/$file && $(tail -c 2 "$zip_top/$file" | od -An -tx1) == " 0d 0a" ]] &&
      ! grep -qv $'\r$' "$zip_top/$file" || {
      echo "    $file is not Windows text"
      return 1
    }
  done
}

check "cmake --install into a temporary prefix" installs
check "the installed tree holds exactly what it should" installed_tree_is_complete
check "SONAME libmirvane.so.$major" soname_is_major
check "the installed tovrel finds the installed library" installed_tovrel_runs
check "pkg-config: mirvane $version" pkg_config_knows_the_version
check "find_package: 1.0 and $version found, 0.9 and $((major + 1)).0 not" \
  package_version_accepts_what_it_serves
check "examples build with CMake and find_package" builds_with_cmake
check "CMake-built examples load the installed library" loads_the_installed_library "$scratch/cmake"
check "CMake-built examples print what they should" examples_print_what_they_should "$scratch/cmake"
check "a C++98 project compiles the header as C++11" lifts_a_cxx98_project_to_cxx11
check "examples build with make and pkg-config" builds_with_make
check "make-built examples load the installed library" loads_the_installed_library "$scratch/make"
check "make-built examples print what they should" examples_print_what_they_should "$scratch/make"
check "the Python sample prints what it should" python_sample_prints
check "the C# samples build with Mono" builds_the_csharp_samples
check "the C# DllImport sample prints what it should" csharp_dllimport_sample_prints
check "the C# COM declaration drives the object through every slot" \
  csharp_com_declaration_drives_the_object
check "the PowerShell sample's declaration calls the library" powershell_declaration_calls_the_library
check "cpack --preset linux" makes_packages linux
check "the .tar.gz holds the install tree" tarball_holds_the_tree
check "the Linux archives' binaries are stripped" linux_binaries_are_stripped
check "scripts/make-debian-packages.sh" makes_debian_packages
check "each Debian package holds exactly its files" debian_packages_hold_their_files
check "lintian: no error and no warning on ${debian_packages[*]}" lintian_finds_nothing
check "the packages unpack into a temporary root" unpacks
check "the unpacked tovrel runs with the unpacked library" unpacked_tovrel_runs
check "the Debian packages' binaries are stripped" debian_binaries_are_stripped
check "dpkg-shlibdeps: a client of TovrelExpr needs libmirvane$major (>= 1.0.0)" \
  client_depends_on examples/tovrel_expr.c "libmirvane$major (>= 1.0.0)"
check "dpkg-shlibdeps: a client of MirvaneVersion needs libmirvane$major (>= 1.1.0)" \
  client_depends_on "$(version_client)" "libmirvane$major (>= 1.1.0)"
check "cpack --preset windows" makes_packages windows
check "the .zip holds both architectures, the headers and the notes" zip_holds_both_architectures
check "the .zip's binaries are stripped" windows_binaries_are_stripped
check "the .zip's notes, documents and samples are Windows text (CRLF)" zip_texts_are_windows_text
package_checks() {
  local arch=$1
  shift
  bash tests/release/windows-package/package_checks.sh "$arch" "$zip_top" "$scratch/package-$arch" "$@"
}
for arch in x64 x86; do
  CHECK_PREFIX="$arch: "
  check "find_package(Mirvane 1.0) finds $version" package_checks "$arch" finds_the_package 1.0 \
    "$scratch/package-$arch/consumer-1.0"
  check "find_package(Mirvane $((major + 1)).0) finds nothing" package_checks "$arch" \
    refuses_the_version "$((major + 1)).0"
  check "find_package(Mirvane $version) finds it" package_checks "$arch" finds_the_package \
    "$version" "$scratch/package-$arch/consumer"
  check "the archive's folder in CMAKE_PREFIX_PATH finds it" package_checks "$arch" \
    prefix_path_finds_the_package
  check "the client and the archive's samples build" package_checks "$arch" builds
  check "fresh prefix boots" package_checks "$arch" boot_prefix
  check "the client calls TovrelExpr and MirvaneVersion beside the DLL" package_checks "$arch" \
    flat_client_runs
  check "the samples run registration-free with the archive's manifest" package_checks "$arch" \
    samples_run_registration_free
  package_checks "$arch" remove_prefix
done
CHECK_PREFIX=""

echo "install and release: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
