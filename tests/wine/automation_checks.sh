#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Wine checks of one Windows build of MirvaneAutomation.dll, each a CTest
# test (tests/wine/CMakeLists.txt, label wine): its export and import tables,
# then, in the sequence's Wine prefix, registration with the system's regsvr32
# and the entries as reg shows them (the class, its ProgIDs, the type library
# and its interfaces), the VBScript and JScript samples and tests run by the
# cscript of the build's bitness, each value bit for bit TovrelExpr's, the C
# client through IDispatch, through the interface table and from the
# multithreaded apartment, what Mirvane.dll's class gives scripts beside it,
# and unregistration: beside another product's ProgID, beside the type
# library of the other bitness, after a registration that fails, for the
# current user, from a folder named outside the ANSI code page, and from a
# path longer than 512 characters.
#
#   tests/wine/automation_checks.sh x64|x86 BUILD_DIR FOLDER CHECK [ARGUMENT...]
#
# runs the check CHECK, one of the functions below, in the prefix of FOLDER
# (tests/wine/wine_prefix.sh), and exits non-zero when it fails. Needs no
# display and reads no input.
set -uo pipefail

source "$(dirname "$0")/wine_prefix.sh" "$@"
shift 3
readonly other_clsid='{00000000-1111-2222-3333-444444444444}'
readonly dll=$build/automation/MirvaneAutomation.dll
readonly tests=$repository/tests/wine/automation
platform=win64
other_platform=win32
if [[ $arch == x86 ]]; then
  platform=win32
  other_platform=win64
fi
readonly platform other_platform
readonly type_library="HKCR\\TypeLib\\$automation_libid\\1.0"

exports_are_the_entry_points() {
  diff <(printf '%s\n' DllCanUnloadNow DllGetClassObject DllInstall DllRegisterServer \
    DllUnregisterServer) <(export_names_of "$dll")
}

imports_are_system_dlls_oleaut32_among_them() {
  imports_only_system_dlls "$dll" oleaut32.dll
}

# The DLLs, the clients and the scripts, each test script after the script
# that it needs.
install_into() {
  rm -rf "$1" && mkdir -p "$1" &&
    cp "$dll" "$build/module/Mirvane.dll" "$build/tests/wine/dispatch_client.exe" \
      "$build/tests/wine/value_bits.exe" "$build/tests/wine/volatile_key.exe" \
      "$tests/texts.txt" "$repository/examples/vbscript/evaluate.vbs" \
      "$repository/examples/jscript/evaluate.js" "$1/" &&
    cat "$tests/bits.vbs" "$tests/automation_test.vbs" >"$1/automation_test.vbs" &&
    cat "$tests/bits.js" "$tests/automation_test.js" >"$1/automation_test.js"
}

# regsvr32 with the options after the folder: /n /i:user calls DllInstall.
register() {
  wine_run regsvr32 /s "${@:2}" "$(windows_path "$1/MirvaneAutomation.dll")"
}

unregister() {
  wine_run regsvr32 /u /s "${@:2}" "$(windows_path "$1/MirvaneAutomation.dll")"
}

# regsvr32 /u with the options after CLASSES unregisters the DLL in FOLDER and
# leaves none of the trees under CLASSES (HKEY_CLASSES_ROOT by default).
unregister_removes_the_trees() {
  local folder=$1 classes=${2:-HKEY_CLASSES_ROOT}
  unregister "$folder" "${@:3}" || {
    echo "    regsvr32 /u failed"
    return 1
  }
  registry_holds_none_of_the_automation_trees "$classes"
}

# The entries of the DLL in FOLDER under CLASSES, and nothing else in their
# trees.
registry_holds_the_entries() {
  registry_holds_the_automation_entries_of "$(windows_path "$1/MirvaneAutomation.dll")" \
    "$(windows_path "$1")\\" "$platform" "${@:2}"
}

# The cscript of the build's bitness: wine64's for x64, wine's for x86.
cscript() {
  wine_run cscript.exe //nologo "$@" | tr -d '\r'
}

sample_prints() {
  diff <(printf '%s\n' "$2") <(cscript "$(windows_path "$1")" "${@:3}")
}

vbscript_sample_prints_its_example() {
  sample_prints "$1/evaluate.vbs" 'infix:   [2] + [0]
postfix: [2] [0] +
value:   2
at 1, 2 long: these characters after a number are dropped, up to the next operator
at 6, 1 long: no number stands where an operand belongs: what stands there, up to the next operator, is read as the number 0'
}

jscript_sample_prints_its_expression() {
  sample_prints "$1/evaluate.js" $'infix:   [3] * [-2]\npostfix: [3] [-2] *\nvalue:   -6' '3*-2'
}

# A script test passes every check, says so in its last line, and the bits it
# prints for the table of texts are those of TovrelExpr.
script_test_passes() {
  local folder=$1 script=$2 output
  shift 2
  output=$(cscript "$(windows_path "$folder/$script")" "$(windows_path "$folder/texts.txt")" "$@")
  grep -v '^bits \|^PASS: ' <<<"$output" | sed 's/^/    /'
  diff <(wine_run "$folder/value_bits.exe" "$(windows_path "$folder/texts.txt")" | tr -d '\r') \
    <(grep '^bits ' <<<"$output") || return 1
  [[ $(tail -n 1 <<<"$output") =~ ^[1-9][0-9]*\ passed,\ 0\ failed$ ]]
}

# The VBScript test also holds Version to the project's.
vbscript_tests_pass() {
  script_test_passes "$1" automation_test.vbs "$(project_version)"
}

jscript_tests_pass() {
  script_test_passes "$1" automation_test.js
}

dispatch_client_passes() {
  wine_run "$1/dispatch_client.exe"
}

# Every member with each of its allocations failing in turn, from the build
# folder: the program holds the DLL's code and the type library itself.
memory_client_passes() {
  wine_run "$build/tests/wine/automation_memory_client.exe"
}

# What an older build, a hand edit or a tool may leave in the server key under
# CLASSES: another path, another threading model and a value of somebody
# else's.
add_stale_server_key() {
  local server="$1\\CLSID\\$automation_clsid\\InprocServer32"
  wine_run reg add "$server" /ve /d 'C:\Old\MirvaneAutomation.dll' /f >/dev/null &&
    wine_run reg add "$server" /v ThreadingModel /d Both /f >/dev/null &&
    wine_run reg add "$server" /v Note /d theirs /f >/dev/null
}

# The server key under CLASSES names the DLL in FOLDER, keeps the other value
# and has the threading model Apartment; then the other value goes.
server_key_is_apartment_with_their_value() {
  local server="$2\\CLSID\\$automation_clsid\\InprocServer32"
  diff <(printf '%s\n' "$server" \
    "    (Default)    REG_SZ    $(windows_path "$1/MirvaneAutomation.dll")" \
    "    Note    REG_SZ    theirs" "    ThreadingModel    REG_SZ    Apartment") \
    <(reg_listing "$server") &&
    wine_run reg delete "$server" /v Note /f >/dev/null
}

register_mirvane_dll() {
  wine_run regsvr32 /s "$(windows_path "$1/Mirvane.dll")"
}

unregister_mirvane_dll() {
  wine_run regsvr32 /u /s "$(windows_path "$1/Mirvane.dll")"
}

# Mirvane.dll's class, registered beside: VBScript's CreateObject fails with
# 430, JScript's ActiveXObject with 0x80004001, since the class has no
# dispatch interface.
first_class_refuses_scripts() {
  local folder=$1 output
  printf '%s\r\n' 'On Error Resume Next' 'Set evaluator = CreateObject("Expression.Tovrel")' \
    'WScript.Echo Err.Number' >"$folder/first_class.vbs"
  printf '%s\r\n' 'try { new ActiveXObject("Expression.Tovrel"); WScript.Echo("created"); }' \
    'catch (e) { WScript.Echo((e.number >>> 0).toString(16)); }' >"$folder/first_class.js"
  output=$(cscript "$(windows_path "$folder/first_class.vbs")"
    cscript "$(windows_path "$folder/first_class.js")")
  diff <(printf '%s\n' 430 80004001) <(echo "$output")
}

# Mirvane.dll's nine entries, of the DLL in FOLDER, are there.
mirvane_dll_entries_stay() {
  registry_holds_the_nine_entries_of "$(windows_path "$1/Mirvane.dll")"
}

# Another product registers Mirvane.Evaluator for its own class, as its
# installer would write it.
take_over_progid() {
  wine_run reg add 'HKCR\Mirvane.Evaluator' /ve /d 'Another product' /f >/dev/null &&
    wine_run reg add 'HKCR\Mirvane.Evaluator\CLSID' /ve /d "$other_clsid" /f >/dev/null &&
    wine_run reg add 'HKCR\Mirvane.Evaluator\CurVer' /ve /d 'Another.Product.2' /f >/dev/null
}

# What the other product wrote is there as it wrote it, and none of ours.
only_the_other_products_progid_is_left() {
  diff <(printf '%s\n' 'HKEY_CLASSES_ROOT\Mirvane.Evaluator' "    (Default)    REG_SZ    Another product" \
    'HKEY_CLASSES_ROOT\Mirvane.Evaluator\CLSID' "    (Default)    REG_SZ    $other_clsid" \
    'HKEY_CLASSES_ROOT\Mirvane.Evaluator\CurVer' "    (Default)    REG_SZ    Another.Product.2") \
    <(reg_listing 'HKCR\Mirvane.Evaluator') &&
    ! key_exists "HKCR\\CLSID\\$automation_clsid" && ! key_exists 'HKCR\Mirvane.Evaluator.1' &&
    ! key_exists "HKCR\\TypeLib\\$automation_libid"
}

remove_the_other_products_progid() {
  wine_run reg delete 'HKCR\Mirvane.Evaluator' /f >/dev/null &&
    registry_holds_none_of_the_automation_trees
}

# The type library's file of the other bitness, as its registration on
# 64-bit Windows leaves it in the key that both share.
add_other_platforms_file() {
  wine_run reg add "$type_library\\0\\$other_platform" /ve /d 'C:\Other\MirvaneAutomation.dll' /f \
    >/dev/null
}

# Unregistration took this bitness's file alone: the other's stays, with the
# library's name, flags and folder.
only_the_other_platforms_library_is_left() {
  key_exists "$type_library\\0\\$other_platform" && ! key_exists "$type_library\\0\\$platform" &&
    key_exists "$type_library\\FLAGS" && ! key_exists "HKCR\\CLSID\\$automation_clsid"
}

remove_the_other_platforms_library() {
  wine_run reg delete "HKCR\\TypeLib\\$automation_libid" /f >/dev/null &&
    registry_holds_none_of_the_automation_trees
}

# Below a volatile key of the last interface, which another product made,
# registration cannot write the interface's subkeys, nearly its last
# entries: it fails and leaves the registry under CLASSES (HKCR, or
# HKCU\Software\Classes) as it was, with the stale server key that it had
# changed on the way. The rest are regsvr32's options. The keys above the
# volatile key must last: a volatile key would make those below it volatile
# too. It lasts while the prefix's one Wine server runs.
failed_registration_leaves_all_as_it_was() {
  local folder=$1 classes=$2 before last=${automation_interfaces[2]%% *}
  shift 2
  wine_run reg add "$classes\\Interface" /f >/dev/null && add_stale_server_key "$classes" &&
    wine_run "$folder/volatile_key.exe" "$classes\\Interface\\$last" 'Another product' || {
    echo "    the keys before the registration could not be made"
    return 1
  }
  before=$(automation_trees_listing "${classes/#HKCR/HKEY_CLASSES_ROOT}")
  grep -q 'ThreadingModel    REG_SZ    Both' <<<"$before" || {
    echo "    the listing before holds no threading model"
    return 1
  }
  if register "$folder" "$@"; then
    echo "    regsvr32 did not report the failure"
    return 1
  fi
  diff <(echo "$before") <(automation_trees_listing "${classes/#HKCR/HKEY_CLASSES_ROOT}") &&
    wine_run reg delete "$classes\\Interface\\$last" /f >/dev/null &&
    wine_run reg delete "$classes\\CLSID\\$automation_clsid" /f >/dev/null
}

run_check "$@"
