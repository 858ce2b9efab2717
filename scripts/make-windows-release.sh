#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Windows release in build/packages: mirvane-<version>-windows.zip
# and the four installer packages Mirvane-<version>-x64.msi, -x86.msi,
# -x64-per-user.msi and -x86-per-user.msi. In the order that signing needs:
#
#   1. build both architectures (presets windows-x86 and windows-x64);
#   2. sign their DLLs and tovrel.exe;
#   3. make the installer packages, which take in the signed files;
#   4. sign the packages;
#   5. make the .zip, which takes in the signed files too, and put the .zip
#      and the packages into build/packages.
#
# Each binary is checked to be a whole PE file of its architecture with the
# exports of its .def (scripts/check-windows-binary.py) before it is signed
# and again before it is packed. One that is not whole before the build, as a
# link cut short leaves it with a fresh time, is removed so that the build
# links it again. Every file of the release is written under a temporary name
# and renamed into place when it is complete: a release cut short leaves
# nothing that looks finished, and is made again by running the script again.
#
# Signing is set by the environment that scripts/sign-windows-release.sh
# reads (MIRVANE_SIGNING_CERTIFICATE, MIRVANE_SIGNING_PASSWORD,
# MIRVANE_TIMESTAMP_URL). The password goes to the signing alone, through a
# pipe: the build and every other program that the release runs go without
# it. Without a certificate the release is made unsigned, and the script says
# so at its end.
#
# Installs what it needs when it is missing (scripts/system-packages.sh): the
# Windows trees' toolchain, osslsigncode, openssl and python3.
#
#   scripts/make-windows-release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
password=${MIRVANE_SIGNING_PASSWORD:-}
unset MIRVANE_SIGNING_PASSWORD
source scripts/jobs.sh
source scripts/system-packages.sh
install_missing "${windows_build_packages[@]}" "${signing_packages[@]}" python3 >&2

version=$(sed -n 's/^project(Mirvane VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
packages=build/packages
architectures=(x86 x64)
# The binaries of each tree that are signed and shipped, each with the .def
# of its exports (none: it exports nothing).
shipped=("module/Mirvane.dll module/mirvane.def" "tools/tovrel.exe"
  "automation/MirvaneAutomation.dll automation/MirvaneAutomation.def")

binaries=()
installers=()
for arch in "${architectures[@]}"; do
  for entry in "${shipped[@]}"; do
    binaries+=("build/windows-$arch/${entry%% *}")
  done
  installers+=("build/windows-$arch/installer/Mirvane-$version-$arch.msi"
    "build/windows-$arch/installer/Mirvane-$version-$arch-per-user.msi")
done

# check_binaries relink|ship: each binary checked (check-windows-binary.py).
# relink removes one that does not hold, so that the build links it again;
# ship stops the release. A check that cannot run stops it either way.
check_binaries() {
  local arch entry binary def status
  for arch in "${architectures[@]}"; do
    for entry in "${shipped[@]}"; do
      read -r binary def <<<"$entry"
      binary=build/windows-$arch/$binary
      [[ $1 == relink && ! -e $binary ]] && continue
      status=0
      scripts/check-windows-binary.py "$binary" "$arch" ${def:+"$def"} || status=$?
      if ((status == 1)) && [[ $1 == relink ]]; then
        echo "$binary is not whole: removed, to be linked again"
        rm -f "$binary"
      elif ((status != 0)); then
        echo "$0: $binary is not the binary that ships (above); nothing is released" >&2
        exit 1
      fi
    done
  done
}

# The signing, with the password through a pipe.
sign() {
  printf '%s' "$password" | scripts/sign-windows-release.sh --password-stdin "$@"
}

echo "== 1. Build"
check_binaries relink
for arch in "${architectures[@]}"; do
  cmake --preset "windows-$arch" >/dev/null
  cmake --build --preset "windows-$arch"
done
check_binaries ship

echo "== 2. Sign the binaries"
sign "${binaries[@]}"
check_binaries ship
signed_binaries=$(sha256sum "${binaries[@]}")

echo "== 3. Installer packages"
for arch in "${architectures[@]}"; do
  cmake --build --preset "windows-$arch" --target msi
done
# A binary linked again after signing would go into the packages unsigned.
sha256sum --quiet --check <<<"$signed_binaries" || {
  echo "$0: a binary changed after it was signed; make the release again" >&2
  exit 1
}
# What the packages took in is what was signed.
for binary in "${binaries[@]}"; do
  staged=${binary%/*/*}/installer/files/${binary##*/}
  [[ ! -e $staged ]] || cmp -s "$binary" "$staged" || {
    echo "$0: $staged, which the installer packages hold, is not the signed $binary" >&2
    exit 1
  }
done

echo "== 4. Sign the installer packages"
sign "${installers[@]}"

echo "== 5. The .zip, and the release into $packages"
# The .zip and the packages are written into a folder of their own, and each
# is renamed into build/packages when it is whole.
partial=$packages/.partial
rm -rf "$partial" && mkdir -p "$partial"
trap 'rm -rf "$partial"' EXIT
cpack --preset windows -B "$PWD/$partial"
sha256sum --quiet --check <<<"$signed_binaries"
cp "${installers[@]}" "$partial/"
for name in "mirvane-$version-windows.zip" "${installers[@]##*/}"; do
  mv -f "$partial/$name" "$packages/"
done
rm -rf "$partial"

echo "== The Windows release $version, in $packages:"
(cd "$packages" && ls -1 "mirvane-$version-windows.zip" Mirvane-"$version"-*.msi)
if [[ -z ${MIRVANE_SIGNING_CERTIFICATE:-} ]]; then
  echo "UNSIGNED: no certificate was given (MIRVANE_SIGNING_CERTIFICATE); see docs/releasing.md"
else
  echo "Signed with $MIRVANE_SIGNING_CERTIFICATE"
fi
