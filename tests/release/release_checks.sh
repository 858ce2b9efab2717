#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The checks of the release archives and of Debian's packages, each a CTest
# test (tests/release/CMakeLists.txt, label packages): the archives of
# cpack --preset linux and cpack --preset windows, made in a folder of their
# own, and Debian's packages of scripts/make-debian-packages.sh, in
# build/packages. Each one's file list against tests/release/ and its
# binaries stripped; lintian on each package, and clients built against the
# packages unpacked into a folder (never installed) to see which dependency
# dpkg-shlibdeps gives them, and the Python package of python3-mirvane run
# there; the .zip's texts are Windows text; the Python package's Windows
# wheels, with their files, tags and DLL.
#
#   tests/release/release_checks.sh FOLDER CHECK [ARGUMENT...]
#
# runs the check CHECK, one of the functions below, with the archives and
# the unpacked packages in FOLDER, and exits non-zero when it fails.
set -uo pipefail

[[ $# -ge 2 ]] || {
  echo "usage: $0 FOLDER CHECK [ARGUMENT...]" >&2
  exit 2
}
source "$(dirname "$0")/expected_lists.sh"
mkdir -p "$1" && scratch=$(cd "$1" && pwd) || exit 2
readonly scratch
shift

# The files and links of an archive listing, without its first folder level
# and without folders.
archive_files() {
  grep -v '/$' | sed "s|^$1||"
}

# The release archive of a package preset (linux or windows) in FOLDER/archives.
makes_archive() {
  (cd "$repository" && cpack --preset "$1" -B "$archives") >/dev/null
}

readonly archives=$scratch/archives
readonly tarball=$archives/mirvane-$version-Linux.tar.gz zip=$archives/mirvane-$version-windows.zip
readonly packages=$repository/build/packages
readonly debian_packages=(libmirvane$major libmirvane-dev mirvane-tools python3-mirvane)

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
  rm -rf "$scratch/tarball" && mkdir -p "$scratch/tarball" && tar xzf "$tarball" -C "$scratch/tarball" &&
    stripped nm "$scratch/tarball/mirvane-$version-Linux/lib/libmirvane.so.$version" \
      "$scratch/tarball/mirvane-$version-Linux/bin/tovrel"
}

makes_debian_packages() {
  "$repository/scripts/make-debian-packages.sh" >/dev/null
}

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
architecture=$(dpkg-architecture -qDEB_HOST_ARCH)

# The package of this architecture, or of all (python3-mirvane).
debian_package() {
  local file=$packages/${1}_${version}_all.deb
  [[ -f $file ]] || file=$packages/${1}_${version}_$architecture.deb
  echo "$file"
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
  rm -rf "$unpacked"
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
    "$client" 2>"$client.log") || {
    sed 's/^/    /' "$client.log"
    return 1
  }
  echo "    $dependencies"
  [[ ", ${dependencies#shlibs:Depends=}, " == *", $expected, "* ]]
}

# A client of MirvaneVersion, which 1.1 added, depends on what it needs.
version_client_depends_on() {
  printf '#include "mirvane.h"\nint main(void) { return MirvaneVersion() != MIRVANE_VERSION; }\n' \
    >"$scratch/version_client.c" && client_depends_on "$scratch/version_client.c" "$1"
}

python_package_depends_on_python_and_the_library() {
  [[ $(dpkg-deb --field "$(debian_package python3-mirvane)" Depends) == \
    "python3:any (>= 3.8), libmirvane$major (>= $version)" ]]
}

# Debian's Python package on Debian's Python, with nothing on its path but the
# unpacked packages: the system library that it loads is the unpacked one.
unpacked_python_package_loads_the_unpacked_library() {
  local output
  output=$(cd "$scratch" && PYTHONPATH=$unpacked/usr/lib/python3/dist-packages \
    LD_LIBRARY_PATH=$unpacked/usr/lib/$multiarch /usr/bin/python3 -c '
import mirvane
print(mirvane.__file__, mirvane.evaluate("2*(3+4)"), mirvane.library_version())
with open("/proc/self/maps") as maps:
    print(*sorted({line.split()[-1] for line in maps if "libmirvane" in line}))
') || return 1
  diff <(printf '%s\n' "$unpacked/usr/lib/python3/dist-packages/mirvane/__init__.py 14.0 $version" \
    "$unpacked/usr/lib/$multiarch/libmirvane.so.$version") <(printf '%s\n' "$output")
}

readonly zip_top=$scratch/zip/mirvane-$version-windows

unpacks_the_zip() {
  rm -rf "$scratch/zip" && mkdir -p "$scratch/zip" && (cd "$scratch/zip" && cmake -E tar xf "$zip")
}

windows_binaries_are_stripped() {
  local binaries=(Mirvane.dll MirvaneAutomation.dll tovrel.exe)
  stripped x86_64-w64-mingw32-nm "${binaries[@]/#/$zip_top/x64/bin/}" &&
    stripped i686-w64-mingw32-nm "${binaries[@]/#/$zip_top/x86/bin/}"
}

# Each line of the .zip's notes, documents and samples ends with CR LF.
zip_texts_are_windows_text() {
  local file
  for file in README.txt LICENSE CHANGELOG.md language.md windows.md clients.md \
    examples/evaluate.c examples/evaluate.cpp examples/application.manifest examples/evaluate.vbs \
    examples/evaluate.js examples/MirvaneEvaluator.bas examples/MirvaneEvaluatorEarlyBound.bas \
    examples/MirvaneEvaluator.ps1 examples/mirvane_evaluator.py; do
    [[ -s $zip_top/$file && $(tail -c 2 "$zip_top/$file" | od -An -tx1) == " 0d 0a" ]] &&
      ! grep -qv $'\r$' "$zip_top/$file" || {
      echo "    $file is not Windows text"
      return 1
    }
  done
}

# The wheel of a Windows tree (x64 or x86), made as docs/clients.md says,
# holds the files of the Linux wheel with Mirvane.dll for libmirvane.so.1,
# has the platform's tag, and carries the tree's DLL as it was linked.
windows_wheel_holds_its_files() {
  local arch=$1 tag=$2 work=$scratch/wheel-$1 wheel
  bash "$repository/tests/python/package.sh" wheel /usr/bin/python3 "$repository" \
    "$repository/build/windows-$arch" "$work" >/dev/null || return 1
  wheel=$work/dist/mirvane-$version-py3-none-$tag.whl
  [[ -f $wheel ]] || {
    echo "    no $(basename "$wheel"): $(ls "$work/dist")"
    return 1
  }
  diff <(expected_list python-wheel.txt | sed "s/@LIBRARY@/Mirvane.dll/" | LC_ALL=C sort) \
    <(/usr/bin/python3 -m zipfile -l "$wheel" | tail -n +2 | cut -d' ' -f1 | LC_ALL=C sort) &&
    /usr/bin/python3 -m zipfile -e "$wheel" "$work/unpacked" &&
    [[ $(sed -n 's/^Tag: //p' "$work/unpacked/mirvane-$version.dist-info/WHEEL") == "py3-none-$tag" ]] &&
    cmp "$work/unpacked/mirvane/Mirvane.dll" "$repository/build/windows-$arch/module/Mirvane.dll"
}

"$@"
