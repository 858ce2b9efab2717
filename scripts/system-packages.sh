# SPDX-License-Identifier: MIT
# Sourced by the scripts: Debian's packages by what needs them, and
# install_missing, which installs those of the packages that it is given that
# are missing. Each script installs what it needs, and says so in its header.

# Configuring and building a tree of the library without its tests.
native_build_packages=(cmake make g++)
# Configuring the tests of a native tree (presets linux, asan, tsan):
# GoogleTest, and X11's Xmd.h, beside which they compile the public header.
native_tests_packages=(libgtest-dev x11proto-dev)
# What the unit tests run: clang-format-14 for the check that every C and C++
# file is formatted, mandoc for the manual pages, and locales for the locale
# with a decimal comma that scripts/test.sh makes.
unit_test_packages=(clang-format-14 mandoc locales)
# The Windows trees (presets windows-x64 and windows-x86): MinGW-w64 for x64
# and x86 (posix thread model), LLVM's dlltool for MSVC's import library,
# clang and lld-link for the client built as MSVC builds one, Wine's IDL
# compiler, and msitools and wixl for the installer packages.
windows_build_packages=(cmake make g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix llvm
  clang-14 lld wine64-tools msitools wixl)
# Running Windows programs: Wine for x64 and, through the i386 architecture,
# for x86.
wine_packages=(wine64 wine32:i386)
# Signing Windows files, and reading the certificates of their signatures.
signing_packages=(osslsigncode openssl)

# install_missing PACKAGE...: installs, as root, those of the packages that
# are missing, without what they recommend, adding the architecture i386 to
# dpkg first when one of them is of it.
install_missing() {
  install_packages --no-install-recommends "$@"
}

# install_wine PACKAGE...: the same for Wine's packages, with what they
# recommend, as Debian sets Wine up (the wine launcher among it).
install_wine() {
  install_packages --install-recommends "$@"
}

install_packages() {
  local recommends=$1 package missing=()
  shift
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  if [[ $(id -u) -ne 0 ]]; then
    echo "$0: must run as root to install: ${missing[*]}" >&2
    return 1
  fi
  if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  echo "Installing: ${missing[*]}"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$recommends" "${missing[@]}"
}
