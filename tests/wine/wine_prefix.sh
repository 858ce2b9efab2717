# SPDX-License-Identifier: MIT
# What the Wine test scripts share, to be sourced with the architecture and
# the build folder as arguments: a fresh Wine prefix of that architecture in a
# scratch folder of its own, removed at exit with the Wine server; the checks
# of tests/support/checks.sh; Wine programs run with a limit; and the class's
# registry entries as reg shows them.
#
#   source tests/wine/wine_prefix.sh x64|x86 BUILD_DIR
#
# A script that also takes x86-on-x64 says so in `architectures` first.
#
# Sets arch, build, repository, loader, objdump, wineserver and scratch.

readonly clsid='{11CBF7B7-67EE-49C3-9D16-14A96F32CD47}'
readonly class_key="HKEY_CLASSES_ROOT\\CLSID\\$clsid"
readonly user_classes='HKEY_CURRENT_USER\Software\Classes'

usage() {
  echo "usage: $0 ${architectures:-x64|x86} BUILD_DIR" >&2
  exit 2
}

[[ $# -eq 2 ]] || usage
arch=$1
build=$(cd "$2" && pwd) || usage
case "$arch" in
  x64) loader=/usr/lib/wine/wine64 winearch=win64 objdump=x86_64-w64-mingw32-objdump ;;
  x86) loader=/usr/lib/wine/wine winearch=win32 objdump=i686-w64-mingw32-objdump ;;
  # The x86 build on 64-bit Windows: a 64-bit prefix, whose Wine starts the
  # 32-bit programs itself.
  x86-on-x64)
    [[ ${architectures:-} == *x86-on-x64* ]] || usage
    loader=/usr/lib/wine/wine64 winearch=win64 objdump=i686-w64-mingw32-objdump
    ;;
  *) usage ;;
esac
repository=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
readonly arch build loader objdump repository
readonly wineserver=/usr/lib/wine/wineserver
[[ -x $loader && -x $wineserver ]] || {
  echo "$0: Wine for $arch is missing; see scripts/install-windows-toolchain.sh" >&2
  exit 1
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/mirvane-wine-$arch.XXXXXX")
readonly scratch
# The prefix links its user folders into the home folder: give it one of its own.
mkdir "$scratch/home"
export HOME=$scratch/home WINEPREFIX=$scratch/prefix WINEARCH=$winearch
# No debug channels, no offer to install Mono or Gecko, no display, and a
# locale whose characters carry non-ASCII paths from the command line to Wine.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

finish() {
  "$wineserver" -k >/dev/null 2>&1
  "$wineserver" -w >/dev/null 2>&1
  rm -rf "$scratch"
}
trap finish EXIT

CHECK_PREFIX="$arch: "
source "$repository/tests/support/checks.sh"

project_version() {
  sed -n 's/^project(Mirvane VERSION \([0-9.]*\) .*/\1/p' "$repository/CMakeLists.txt"
}

# Every Wine program runs with a limit, so that a hung one fails the test.
wine_run() {
  timeout 300 "$loader" "$@" </dev/null
}

# Z: is the root of the Unix file system in every new prefix.
windows_path() {
  local path=${1//\//\\}
  printf 'Z:%s' "$path"
}

boot_prefix() {
  timeout 600 "$loader" wineboot --init </dev/null >/dev/null 2>&1 && "$wineserver" -w
}

# reg prints CRLF lines with blank lines between keys; compare without them.
reg_listing() {
  wine_run reg query "$1" /s 2>/dev/null | tr -d '\r' | grep -v '^$'
}

key_exists() {
  wine_run reg query "$1" >/dev/null 2>&1
}

# The nine entries of the DLL whose Windows path is SERVER under CLASSES
# (HKEY_CLASSES_ROOT, or HKEY_CURRENT_USER\Software\Classes), and nothing
# else in their trees.
registry_holds_the_nine_entries_of() {
  local server=$1 classes=${2:-HKEY_CLASSES_ROOT} class expected
  class="$classes\\CLSID\\$clsid"
  expected=$(
    printf '%s\n' \
      "$class" \
      "    (Default)    REG_SZ    Expression Tovrel 1.0" \
      "$class\\InprocServer32" \
      "    (Default)    REG_SZ    $server" \
      "$class\\ProgID" \
      "    (Default)    REG_SZ    Expression.Tovrel.1" \
      "$class\\VersionIndependentProgID" \
      "    (Default)    REG_SZ    Expression.Tovrel" \
      "$classes\\Expression.Tovrel" \
      "    (Default)    REG_SZ    Expression Tovrel 1.0" \
      "$classes\\Expression.Tovrel\\CLSID" \
      "    (Default)    REG_SZ    $clsid" \
      "$classes\\Expression.Tovrel\\CurVer" \
      "    (Default)    REG_SZ    Expression.Tovrel.1" \
      "$classes\\Expression.Tovrel.1" \
      "    (Default)    REG_SZ    Expression Tovrel 1.0" \
      "$classes\\Expression.Tovrel.1\\CLSID" \
      "    (Default)    REG_SZ    $clsid"
  )
  diff <(echo "$expected") <(
    reg_listing "$class"
    reg_listing "$classes\\Expression.Tovrel"
    reg_listing "$classes\\Expression.Tovrel.1"
  )
}

# None of the three trees under CLASSES, whose CLSID key stays.
registry_holds_none_of_the_trees() {
  local classes=${1:-HKEY_CLASSES_ROOT}
  ! key_exists "$classes\\CLSID\\$clsid" && ! key_exists "$classes\\Expression.Tovrel" &&
    ! key_exists "$classes\\Expression.Tovrel.1" && key_exists "$classes\\CLSID"
}

# What an older build, a hand edit or a tool may leave in the server key under
# CLASSES: another path, a threading model and a value of somebody else's.
add_stale_server_key() {
  local server="$1\\CLSID\\$clsid\\InprocServer32"
  wine_run reg add "$server" /ve /d 'C:\Old\Mirvane.dll' /f >/dev/null &&
    wine_run reg add "$server" /v ThreadingModel /d Both /f >/dev/null &&
    wine_run reg add "$server" /v Note /d theirs /f >/dev/null
}
