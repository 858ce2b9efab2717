#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Wine tests of one Windows build of Mirvane.dll: the export and import
# tables, then, in a fresh Wine prefix, registration-free activation through
# manifests while nothing is registered, registration with the system's
# regsvr32, the entries as reg shows them, the client programs and samples,
# and unregistration (beside another product's ProgID too); registration for
# the current user; from a plain folder, from one whose name lies outside the
# ANSI code page, and from one whose path is longer than 512 characters.
#
#   tests/wine/run-wine-tests.sh x64|x86 BUILD_DIR
#
# Exits non-zero when any check fails. Needs no display and reads no input.
set -uo pipefail

source "$(dirname "$0")/wine_prefix.sh" "$@"
readonly other_clsid='{00000000-1111-2222-3333-444444444444}'
readonly dll=$build/module/Mirvane.dll
readonly assembly_manifest=$build/module/Mirvane.manifest
readonly application_manifest=$build/examples/windows/application.manifest
readonly clients=(com_client.exe import_client.exe c_client.exe rounding_client.exe
  activation_client.exe apartment_client.exe idioms_client.exe msvc_client.exe version_client.exe
  volatile_key.exe)
readonly samples=(evaluate_c.exe evaluate_cpp.exe)

export_names() {
  "$objdump" -p "$dll" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
    sed -n 's/^\s*\[ *[0-9]*\] //p' | sort
}

exports_are_the_plain_names() {
  local expected
  expected=$(printf '%s\n' DllCanUnloadNow DllGetClassObject DllInstall DllRegisterServer \
    DllUnregisterServer MirvaneCheckExpression MirvaneFindingDescription MirvaneVersion TovrelExpr)
  diff <(echo "$expected") <(export_names)
}

# Nothing of the compiler's run time may be needed beside the DLL.
imports_are_system_dlls() {
  local imports unexpected
  imports=$("$objdump" -p "$dll" | sed -n 's/^\s*DLL Name: //p')
  echo "$imports" | sed 's/^/    imports /'
  unexpected=$(echo "$imports" |
    grep -viE '^(kernel32|advapi32|ole32|oleaut32|msvcrt|user32|ucrtbase|api-ms-win-.*)\.dll$')
  [[ -n $imports && -z $unexpected ]]
}

# The names that an import library imports: its __imp_ symbols, without
# x86's leading underscore and argument size.
import_library_names() {
  llvm-nm "$1" | sed -n 's/^[0-9a-f]* [IT] __imp_//p' | sed -e 's/^_//' -e 's/@[0-9]*$//' | sort
}

# The DLL's exports that Mirvane.def does not keep PRIVATE.
public_export_names() {
  export_names | grep -vxF -f <(sed -n 's/^ *\([A-Za-z0-9_]*\)\(@[0-9]*\)\{0,1\} PRIVATE.*/\1/p' \
    "$build/module/Mirvane.def")
}

# Each import library names exactly the DLL's exports that are not PRIVATE.
import_libraries_name_the_public_exports() {
  local library
  [[ -n $(public_export_names) ]] || return 1
  for library in Mirvane.lib libMirvane.dll.a; do
    diff <(public_export_names) <(import_library_names "$build/module/$library") || {
      echo "    $library differs"
      return 1
    }
  done
}

install_into() {
  mkdir -p "$1" &&
    cp "$dll" "${clients[@]/#/$build/tests/wine/}" "${samples[@]/#/$build/examples/windows/}" "$1/"
}

# The clients check the class that the assembly manifest declares; here its
# identity: the project's version and the DLL's architecture.
assembly_manifest_has_its_identity() {
  local architecture=amd64
  [[ $arch == x86 ]] && architecture=x86
  grep -qF "name=\"Mirvane\" version=\"$1.0\" processorArchitecture=\"$architecture\"" \
    "$assembly_manifest"
}

# With an application manifest and only the DLL beside the program: found
# through the manifest inside the DLL. Without one: not found, until an
# activation context is made from the Mirvane.manifest beside the program.
install_registration_free() {
  local client
  mkdir -p "$1/with" "$1/without" || return 1
  for client in activation_client apartment_client; do
    cp "$build/tests/wine/$client.exe" "$1/with/" &&
      cp "$application_manifest" "$1/with/$client.exe.manifest" || return 1
  done
  cp "$dll" "$1/with/" &&
    cp "$dll" "$assembly_manifest" "$build/tests/wine/activation_client.exe" "$1/without/"
}

activation_client_passes() {
  wine_run "$1/activation_client.exe" "$2"
}

apartment_client_passes() {
  wine_run "$1/apartment_client.exe"
}

# A sample succeeds and prints what it should (without the console's CRs).
sample_prints() {
  local folder=$1 sample=$2 expected=$3 output
  shift 3
  output=$(wine_run "$folder/$sample" "$@") || return 1
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "${output//$'\r'/}")
}

register() {
  wine_run regsvr32 /s "$(windows_path "$1/Mirvane.dll")"
}

unregister() {
  wine_run regsvr32 /u /s "$(windows_path "$1/Mirvane.dll")"
}

# regsvr32 /n /i:CMDLINE calls DllInstall(TRUE, CMDLINE) alone, with /u
# DllInstall(FALSE, CMDLINE).
install_for() {
  wine_run regsvr32 /s /n "/i:$2" "$(windows_path "$1/Mirvane.dll")"
}

uninstall_for() {
  wine_run regsvr32 /u /s /n "/i:$2" "$(windows_path "$1/Mirvane.dll")"
}

# The nine entries of the DLL in FOLDER under CLASSES, and nothing else in
# their trees.
registry_holds_the_nine_entries() {
  registry_holds_the_nine_entries_of "$(windows_path "$1/Mirvane.dll")" "${@:2}"
}

# The server key under CLASSES names the DLL in FOLDER, keeps the other value
# and holds no threading model; then the other value goes too.
server_key_has_no_threading_model() {
  local classes=$2 server expected
  server="$classes\\CLSID\\$clsid\\InprocServer32"
  expected=$(
    printf '%s\n' "$server" \
      "    (Default)    REG_SZ    $(windows_path "$1/Mirvane.dll")" \
      "    Note    REG_SZ    theirs"
  )
  diff <(echo "$expected") <(reg_listing "$server") &&
    wine_run reg delete "$server" /v Note /f >/dev/null
}

# Another product registers Expression.Tovrel for its own class, as its
# installer would write it.
take_over_progid() {
  wine_run reg add 'HKCR\Expression.Tovrel' /ve /d 'Another product' /f >/dev/null &&
    wine_run reg add 'HKCR\Expression.Tovrel\CLSID' /ve /d "$other_clsid" /f >/dev/null &&
    wine_run reg add 'HKCR\Expression.Tovrel\CurVer' /ve /d 'Another.Product.2' /f >/dev/null
}

# What the other product wrote is there as it wrote it, and none of ours.
only_the_other_products_progid_is_left() {
  local expected
  expected=$(
    printf '%s\n' \
      'HKEY_CLASSES_ROOT\Expression.Tovrel' \
      "    (Default)    REG_SZ    Another product" \
      'HKEY_CLASSES_ROOT\Expression.Tovrel\CLSID' \
      "    (Default)    REG_SZ    $other_clsid" \
      'HKEY_CLASSES_ROOT\Expression.Tovrel\CurVer' \
      "    (Default)    REG_SZ    Another.Product.2"
  )
  diff <(echo "$expected") <(reg_listing 'HKCR\Expression.Tovrel') &&
    ! key_exists "$class_key" && ! key_exists 'HKCR\Expression.Tovrel.1'
}

remove_the_other_products_progid() {
  wine_run reg delete 'HKCR\Expression.Tovrel' /f >/dev/null
}

# Volatile keys last as long as the Wine server: keep one running from here on.
keep_one_wine_server() {
  "$wineserver" -w && "$wineserver" -p
}

# The three trees of the component under CLASSES, as reg shows them.
trees_listing() {
  reg_listing "$1\\CLSID\\$clsid"
  reg_listing "$1\\Expression.Tovrel"
  reg_listing "$1\\Expression.Tovrel.1"
}

# Another product's Expression.Tovrel.1 is a volatile key, below which the
# registration cannot write its last entry, Expression.Tovrel.1\CLSID. It
# fails, and leaves the registry under CLASSES (HKCR, or
# HKCU\Software\Classes), as LISTED, as it was. The rest are regsvr32's
# options.
#
# An older server key with a threading model is there too, which the
# registration removes before it fails, and must put back.
failed_registration_leaves_all_as_it_was() {
  local folder=$1 classes=$2 listed=$3 before
  shift 3
  # The classes' own key must last: a volatile key would be made volatile too.
  wine_run reg add "$classes" /f >/dev/null || {
    echo "    reg add $classes failed"
    return 1
  }
  add_stale_server_key "$classes" || {
    echo "    reg add of the older server key failed"
    return 1
  }
  wine_run "$folder/volatile_key.exe" "$classes\\Expression.Tovrel.1" 'Another product' || {
    echo "    volatile_key.exe failed with status $?"
    return 1
  }
  before=$("$listed" "$classes") || {
    echo "    the listing before failed"
    return 1
  }
  grep -q "ThreadingModel    REG_SZ    Both" <<<"$before" || {
    echo "    the listing before holds no threading model"
    return 1
  }
  if wine_run regsvr32 /s "$@" "$(windows_path "$folder/Mirvane.dll")"; then
    echo "    regsvr32 did not report the failure"
    return 1
  fi
  diff <(echo "$before") <("$listed" "$classes") || return 1
  wine_run reg delete "$classes\\Expression.Tovrel.1" /f >/dev/null &&
    wine_run reg delete "$classes\\CLSID\\$clsid" /f >/dev/null || {
    echo "    reg delete of $classes\\Expression.Tovrel.1 or of the class key failed"
    return 1
  }
}

# All that the current user's classes hold.
user_classes_listing() {
  reg_listing "$1"
}

com_client_passes() {
  wine_run "$1/com_client.exe" "$(windows_path "$1/Mirvane.dll")"
}

import_client_passes() {
  wine_run "$1/import_client.exe"
}

c_client_passes() {
  wine_run "$1/c_client.exe"
}

rounding_client_passes() {
  wine_run "$1/rounding_client.exe"
}

idioms_client_passes() {
  wine_run "$1/idioms_client.exe"
}

msvc_client_passes() {
  wine_run "$1/msvc_client.exe"
}

# Every field of the version resource, and what the manifest must say.
version_resource_is_complete() {
  wine_run "$plain/version_client.exe" "$(windows_path "$1")" "$(basename "$1")" "${@:2}"
}

# tovrel.exe alone in a folder: it says that Mirvane.dll could not be loaded
# from there, and exits with status 3.
tovrel_names_the_missing_dll() {
  local folder=$scratch/tovrel-Prüfung output status
  mkdir -p "$folder" && cp "$build/tools/tovrel.exe" "$folder/" || return 1
  output=$(timeout 300 "$loader" "$folder/tovrel.exe" "1+1" 2>&1 </dev/null)
  status=$?
  [[ $status -eq 3 ]] &&
    grep -qF "tovrel: Mirvane.dll cannot be loaded from $(windows_path "$folder")\\: " <<<"$output" &&
    return 0
  echo "    status $status: $output"
  return 1
}

# The tool's own tests, run against tovrel.exe beside the DLL.
tovrel_passes() {
  cp "$build/tools/tovrel.exe" "$1/" &&
    "$(dirname "$0")/../tools/tovrel_test.sh" timeout 300 "$loader" "$1/tovrel.exe"
}

install_for_fails() {
  ! install_for "$1" "$2"
}

long_folder() {
  local folder=$scratch/long segment
  segment=$(printf 'n%.0s' {1..100})
  for _ in 1 2 3 4 5; do folder=$folder/$segment; done
  echo "$folder"
}

check "export table holds exactly its plain names" exports_are_the_plain_names
check "imports only system DLLs" imports_are_system_dlls
check "Mirvane.lib and libMirvane.dll.a name the exports that are not PRIVATE" \
  import_libraries_name_the_public_exports
check "assembly manifest: the project's version and the DLL's architecture" \
  assembly_manifest_has_its_identity "$(project_version)"
check "fresh prefix boots" boot_prefix

isolated=$scratch/isolated
check "nothing registered before registration-free use" registry_holds_none_of_the_trees
check "install for registration-free use" install_registration_free "$isolated"
check "registration-free: created by CLSID and ProgIDs through the DLL's manifest" \
  activation_client_passes "$isolated/with" with-manifest
check "registration-free: objects only in the main STA, as without a threading model" \
  apartment_client_passes "$isolated/with"
check "no manifest: REGDB_E_CLASSNOTREG; a context from Mirvane.manifest: created" \
  activation_client_passes "$isolated/without" without-manifest

plain=$scratch/plain
check "install into plain folder" install_into "$plain"
check "tovrel.exe passes the tests of tovrel, with nothing registered" tovrel_passes "$plain"
check "Mirvane.dll's version resource has every field" version_resource_is_complete \
  "$plain/Mirvane.dll"
check "tovrel.exe's too, and a manifest: asInvoker, UTF-8 code page" version_resource_is_complete \
  "$plain/tovrel.exe" 'level="asInvoker"' '>UTF-8</activeCodePage>'
check "tovrel.exe without Mirvane.dll names it and its own folder" tovrel_names_the_missing_dll
check "regsvr32 registers" register "$plain"
check "reg query shows the nine entries and nothing else" registry_holds_the_nine_entries "$plain"
check "regsvr32 registers again" register "$plain"
check "registering again leaves the same entries" registry_holds_the_nine_entries "$plain"
check "reg add gives the server key another path, ThreadingModel=Both and another value" \
  add_stale_server_key HKCR
check "regsvr32 registers over them" register "$plain"
check "the threading model is gone, the other value stays" \
  server_key_has_no_threading_model "$plain" HKEY_CLASSES_ROOT
check "then the nine entries are there and nothing else" registry_holds_the_nine_entries "$plain"
check "COM client by ProgID and CLSID" com_client_passes "$plain"
check "TovrelExpr through the import library" import_client_passes "$plain"
check "C client through lpVtbl" c_client_passes "$plain"
check "__uuidof, IID_PPV_ARGS, _com_ptr_t and ComPtr" idioms_client_passes "$plain"
check "built as by MSVC: Mirvane.lib, __uuidof and IID_PPV_ARGS" msvc_client_passes "$plain"
check "each operation rounded once, doubles returned bit for bit" rounding_client_passes "$plain"
check "E_NOINTERFACE in the MTA and in a second STA; TovrelExpr on any thread" \
  apartment_client_passes "$plain"
check "the C sample" sample_prints "$plain" evaluate_c.exe \
  $'infix:   [2] * ( [3] + [4] )\npostfix: [2] [3] [4] + *\nvalue:   14'
check "the C++ sample, by ProgID" sample_prints "$plain" evaluate_cpp.exe \
  $'infix:   [0.1] + [0.2]\npostfix: [0.1] [0.2] +\nvalue:   0.30000000000000004' "0.1+0.2"
check "regsvr32 /u unregisters" unregister "$plain"
check "regsvr32 /u removes the three trees" registry_holds_none_of_the_trees
check "regsvr32 /u again succeeds" unregister "$plain"

foreign=$scratch/Prüfung-Ωmega
check "install into a folder named outside the ANSI code page" install_into "$foreign"
check "regsvr32 registers from there" register "$foreign"
check "COM client creates the object from there" com_client_passes "$foreign"
check "regsvr32 /u unregisters from there" unregister "$foreign"
check "regsvr32 /u leaves none of the trees" registry_holds_none_of_the_trees

check "regsvr32 registers from the plain folder again" register "$plain"
check "another product takes Expression.Tovrel over" take_over_progid
check "regsvr32 /u unregisters beside it" unregister "$plain"
check "the other product's ProgID survives, exactly; ours are gone" \
  only_the_other_products_progid_is_left
check "the other product removes its ProgID" remove_the_other_products_progid

check "one Wine server from here on" keep_one_wine_server
check "a registration that fails at its last entry leaves HKEY_CLASSES_ROOT as it was" \
  failed_registration_leaves_all_as_it_was "$plain" HKCR trees_listing
check "none of the trees after it" registry_holds_none_of_the_trees
check "a registration for the user that fails leaves HKCU\Software\Classes as it was" \
  failed_registration_leaves_all_as_it_was "$plain" 'HKCU\Software\Classes' \
  user_classes_listing /n /i:user

check "regsvr32 /n /i:user registers for the current user" install_for "$plain" user
check "reg query shows the nine entries under HKCU\Software\Classes" \
  registry_holds_the_nine_entries "$plain" "$user_classes"
check "nothing under HKEY_CLASSES_ROOT" registry_holds_none_of_the_trees
check "regsvr32 /n /i:USER registers again" install_for "$plain" USER
check "registering again for the user leaves the same entries" \
  registry_holds_the_nine_entries "$plain" "$user_classes"
check "reg add gives the user's server key a threading model and more" \
  add_stale_server_key "$user_classes"
check "regsvr32 /n /i:user registers over them" install_for "$plain" user
check "the user's threading model is gone, the other value stays" \
  server_key_has_no_threading_model "$plain" "$user_classes"
check "then the nine entries are there for the user and nothing else" \
  registry_holds_the_nine_entries "$plain" "$user_classes"
check "regsvr32 /u /n /i:user unregisters for the current user" uninstall_for "$plain" user
check "none of the trees left under HKCU\Software\Classes" \
  registry_holds_none_of_the_trees "$user_classes"
check "regsvr32 /n /i:machine fails" install_for_fails "$plain" machine
check "and writes nothing" registry_holds_none_of_the_trees "$user_classes"

long=$(long_folder)
long_dll=$(windows_path "$long/Mirvane.dll")
check "install where the DLL's path has ${#long_dll} characters" install_into "$long"
check "regsvr32 registers from there" register "$long"
check "reg query shows the nine entries with the long path" registry_holds_the_nine_entries "$long"
# No client here: Wine 8's COM reads InprocServer32 into a buffer of MAX_PATH
# characters and answers REGDB_E_CLASSNOTREG for a longer path.
check "regsvr32 /u unregisters from there" unregister "$long"
check "regsvr32 /u leaves none of the trees" registry_holds_none_of_the_trees

echo "wine-$arch: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
