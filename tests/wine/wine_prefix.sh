# SPDX-License-Identifier: MIT
# What the scripts of Wine checks share, to be sourced with the architecture,
# the build folder and the folder of the test sequence as the script's first
# three arguments; the rest name the check to run and its arguments:
#
#   source tests/wine/wine_prefix.sh "$@"
#   shift 3
#   ...
#   run_check "$@"
#
# The sequence's Wine prefix of that architecture is FOLDER/prefix, with a home
# folder of its own, FOLDER/home: the check boot_prefix makes it afresh, with one
# Wine server for it from then on, and remove_prefix ends the server and removes
# both. A script that also takes x86-on-x64 says so in `architectures` first.
# Wine programs run with a limit; the class's registry entries are read as reg
# shows them.
#
# Sets arch, build, scratch (FOLDER), repository, loader, objdump and
# wineserver.

readonly clsid='{11CBF7B7-67EE-49C3-9D16-14A96F32CD47}'
readonly class_key="HKEY_CLASSES_ROOT\\CLSID\\$clsid"
readonly user_classes='HKEY_CURRENT_USER\Software\Classes'

usage() {
  echo "usage: $0 ${architectures:-x64|x86} BUILD_DIR FOLDER CHECK [ARGUMENT...]" >&2
  exit 2
}

[[ $# -ge 4 ]] || usage
arch=$1
build=$(cd "$2" && pwd) || usage
mkdir -p "$3" && scratch=$(cd "$3" && pwd) || usage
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
readonly arch build scratch loader objdump repository
readonly wineserver=/usr/lib/wine/wineserver
[[ -x $loader && -x $wineserver ]] || {
  echo "$0: Wine for $arch is missing; see scripts/install-windows-toolchain.sh" >&2
  exit 1
}

# The prefix links its user folders into the home folder: give it one of its own.
export HOME=$scratch/home WINEPREFIX=$scratch/prefix WINEARCH=$winearch
# No debug channels, no offer to install Mono or Gecko, no display, and a
# locale whose characters carry non-ASCII paths from the command line to Wine.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

# Runs the check named by the arguments with its output in a file, shown when
# it ends: a Wine program that it starts may outlive it (the Wine server, the
# services), and must not keep ctest waiting for the output's end.
run_check() {
  local log status
  log=$(mktemp "$scratch/check.XXXXXX") || return 1
  "$@" >"$log" 2>&1 </dev/null
  status=$?
  cat "$log"
  rm -f "$log"
  return $status
}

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

remove_prefix() {
  "$wineserver" -k >/dev/null 2>&1
  "$wineserver" -w >/dev/null 2>&1
  rm -rf "$WINEPREFIX" "$HOME"
}

# A fresh prefix, and one Wine server for it from then on, which nothing of
# ctest's waits for: volatile keys last as long as the server, and every Wine
# program starts sooner with it.
boot_prefix() {
  remove_prefix
  mkdir -p "$HOME" &&
    timeout 600 "$loader" wineboot --init </dev/null >/dev/null 2>&1 && "$wineserver" -w &&
    "$wineserver" -p </dev/null >/dev/null 2>&1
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
