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
# Wine programs run with a limit; the registry entries of both DLLs' classes
# are read as reg shows them, and a DLL's export and import tables as objdump
# shows them.
#
# Sets arch, build, scratch (FOLDER), repository, loader, wine (the command
# that starts a Wine program), objdump and wineserver.

readonly clsid='{11CBF7B7-67EE-49C3-9D16-14A96F32CD47}'
readonly class_key="HKEY_CLASSES_ROOT\\CLSID\\$clsid"
readonly user_classes='HKEY_CURRENT_USER\Software\Classes'
# Mirvane.Evaluator of MirvaneAutomation.dll: its class, its type library and
# the library's three interfaces.
readonly automation_clsid='{2C8DF35E-F009-4472-9D0D-1383EC777E1B}'
readonly automation_libid='{55B597EF-33BF-4DB2-904C-49C09620572B}'
readonly automation_interfaces=('{55744EFA-B883-4F25-B77B-9265021F5DA4} IMirvaneEvaluator'
  '{77863657-1B6F-4523-AA66-2A1ABA33D3BA} IMirvaneFindings'
  '{B0BBC824-AF5B-4592-9999-DA37EB885367} IMirvaneFinding')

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
# Wine maps its shared user data at a fixed address, which a randomized
# address space has now and then taken already: about one start in two
# thousand then fails at once, with status 1 and, under WINEDEBUG=-all, no
# word ("failed to map the shared user data: c0000018"). Wine programs start
# without address randomization, which their children keep.
wine=(setarch -R "$loader")
readonly arch build scratch loader wine objdump repository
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

# The names of the export table of the DLL at PATH, sorted.
export_names_of() {
  "$objdump" -p "$1" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
    sed -n 's/^\s*\[ *[0-9]*\] //p' | sort
}

# Nothing of the compiler's run time may be needed beside the DLL at PATH: it
# imports Windows' own DLLs alone, and among them each one named after PATH.
imports_only_system_dlls() {
  local imports unexpected needed
  imports=$("$objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p')
  echo "$imports" | sed 's/^/    imports /'
  unexpected=$(echo "$imports" |
    grep -viE '^(kernel32|advapi32|ole32|oleaut32|msvcrt|user32|ucrtbase|api-ms-win-.*)\.dll$')
  [[ -n $imports && -z $unexpected ]] || return 1
  for needed in "${@:2}"; do
    grep -qix "$needed" <<<"$imports" || {
      echo "    imports no $needed"
      return 1
    }
  done
}

# Every Wine program runs with a limit, so that a hung one fails the test.
wine_run() {
  timeout 300 "${wine[@]}" "$@" </dev/null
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
    timeout 600 "${wine[@]}" wineboot --init </dev/null >/dev/null 2>&1 && "$wineserver" -w &&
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

# The trees of Mirvane.Evaluator under CLASSES, as reg shows them: the class,
# the two ProgIDs, the type library and its interfaces.
automation_trees_listing() {
  local classes=${1:-HKEY_CLASSES_ROOT} interface
  reg_listing "$classes\\CLSID\\$automation_clsid"
  reg_listing "$classes\\Mirvane.Evaluator"
  reg_listing "$classes\\Mirvane.Evaluator.1"
  reg_listing "$classes\\TypeLib\\$automation_libid"
  for interface in "${automation_interfaces[@]}"; do
    reg_listing "$classes\\Interface\\${interface%% *}"
  done
}

# The entries of MirvaneAutomation.dll whose Windows path is SERVER, in the
# folder FOLDER (with its final backslash), under CLASSES, and nothing else
# in their trees; the type library's file under PLATFORM (win64 or win32).
registry_holds_the_automation_entries_of() {
  local server=$1 folder=$2 system=$3 classes=${4:-HKEY_CLASSES_ROOT} class library interface
  class="$classes\\CLSID\\$automation_clsid"
  library="$classes\\TypeLib\\$automation_libid\\1.0"
  diff <(
    printf '%s\n' \
      "$class" "    (Default)    REG_SZ    Mirvane Evaluator 1.0" \
      "$class\\InprocServer32" "    (Default)    REG_SZ    $server" \
      "    ThreadingModel    REG_SZ    Apartment" \
      "$class\\ProgID" "    (Default)    REG_SZ    Mirvane.Evaluator.1" \
      "$class\\TypeLib" "    (Default)    REG_SZ    $automation_libid" \
      "$class\\VersionIndependentProgID" "    (Default)    REG_SZ    Mirvane.Evaluator" \
      "$classes\\Mirvane.Evaluator" "    (Default)    REG_SZ    Mirvane Evaluator 1.0" \
      "$classes\\Mirvane.Evaluator\\CLSID" "    (Default)    REG_SZ    $automation_clsid" \
      "$classes\\Mirvane.Evaluator\\CurVer" "    (Default)    REG_SZ    Mirvane.Evaluator.1" \
      "$classes\\Mirvane.Evaluator.1" "    (Default)    REG_SZ    Mirvane Evaluator 1.0" \
      "$classes\\Mirvane.Evaluator.1\\CLSID" "    (Default)    REG_SZ    $automation_clsid" \
      "$library" "    (Default)    REG_SZ    Mirvane Automation 1.0 Type Library" \
      "$library\\0" \
      "$library\\0\\$system" "    (Default)    REG_SZ    $server" \
      "$library\\FLAGS" "    (Default)    REG_SZ    0" \
      "$library\\HELPDIR" "    (Default)    REG_SZ    $folder"
    for interface in "${automation_interfaces[@]}"; do
      printf '%s\n' \
        "$classes\\Interface\\${interface%% *}" "    (Default)    REG_SZ    ${interface#* }" \
        "$classes\\Interface\\${interface%% *}\\ProxyStubClsid32" \
        "    (Default)    REG_SZ    {00020424-0000-0000-C000-000000000046}" \
        "$classes\\Interface\\${interface%% *}\\TypeLib" \
        "    (Default)    REG_SZ    $automation_libid" "    Version    REG_SZ    1.0"
    done
  ) <(automation_trees_listing "$classes")
}

# None of the trees of Mirvane.Evaluator under CLASSES.
registry_holds_none_of_the_automation_trees() {
  local classes=${1:-HKEY_CLASSES_ROOT} interface
  for interface in "${automation_interfaces[@]}"; do
    ! key_exists "$classes\\Interface\\${interface%% *}" || return 1
  done
  ! key_exists "$classes\\CLSID\\$automation_clsid" && ! key_exists "$classes\\Mirvane.Evaluator" &&
    ! key_exists "$classes\\Mirvane.Evaluator.1" &&
    ! key_exists "$classes\\TypeLib\\$automation_libid" && key_exists "$classes\\CLSID"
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
