#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Wine checks of one Windows build of Mirvane.dll, each a CTest test
# (tests/wine/CMakeLists.txt, label wine): the export and import tables, then,
# in the sequence's Wine prefix, registration-free activation through
# manifests while nothing is registered, registration with the system's
# regsvr32, the entries as reg shows them, the client programs and samples,
# and unregistration (beside another product's ProgID too); registration for
# the current user; from a plain folder, from one whose name lies outside the
# ANSI code page, and from one whose path is longer than 512 characters.
#
#   tests/wine/dll_checks.sh x64|x86 BUILD_DIR FOLDER CHECK [ARGUMENT...]
#
# runs the check CHECK, one of the functions below, in the prefix of FOLDER
# (tests/wine/wine_prefix.sh), and exits non-zero when it fails. Needs no
# display and reads no input.
set -uo pipefail

source "$(dirname "$0")/wine_prefix.sh" "$@"
shift 3
readonly other_clsid='{00000000-1111-2222-3333-444444444444}'
readonly dll=$build/module/Mirvane.dll
readonly assembly_manifest=$build/module/Mirvane.manifest
readonly application_manifest=$build/examples/windows/application.manifest
readonly clients=(com_client.exe import_client.exe c_client.exe rounding_client.exe
  activation_client.exe apartment_client.exe idioms_client.exe msvc_client.exe version_client.exe
  volatile_key.exe)
readonly samples=(evaluate_c.exe evaluate_cpp.exe)

export_names() {
  export_names_of "$dll"
}

exports_are_the_plain_names() {
  local expected
  expected=$(printf '%s\n' DllCanUnloadNow DllGetClassObject DllInstall DllRegisterServer \
    DllUnregisterServer MirvaneCheckExpression MirvaneFindingDescription MirvaneVersion TovrelExpr)
  diff <(echo "$expected") <(export_names)
}

imports_are_system_dlls() {
  imports_only_system_dlls "$dll"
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

# The DLL with tovrel.exe, the clients and the samples beside it.
install_into() {
  rm -rf "$1" && mkdir -p "$1" &&
    cp "$dll" "$build/tools/tovrel.exe" "${clients[@]/#/$build/tests/wine/}" \
      "${samples[@]/#/$build/examples/windows/}" "$1/"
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
  rm -rf "$1" && mkdir -p "$1/with" "$1/without" || return 1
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

c_sample_prints_its_example() {
  sample_prints "$1" evaluate_c.exe $'infix:   [2] * ( [3] + [4] )\npostfix: [2] [3] [4] + *\nvalue:   14'
}

cpp_sample_prints_by_progid() {
  sample_prints "$1" evaluate_cpp.exe \
    $'infix:   [0.1] + [0.2]\npostfix: [0.1] [0.2] +\nvalue:   0.30000000000000004' "0.1+0.2"
}

register() {
  wine_run regsvr32 /s "$(windows_path "$1/Mirvane.dll")"
}

unregister() {
  wine_run regsvr32 /u /s "$(windows_path "$1/Mirvane.dll")"
}

# regsvr32 /u unregisters the DLL in FOLDER and leaves none of the trees.
unregister_removes_the_trees() {
  unregister "$1" || {
    echo "    regsvr32 /u failed"
    return 1
  }
  registry_holds_none_of_the_trees
}

# regsvr32 /n /i:CMDLINE calls DllInstall(TRUE, CMDLINE) alone, with /u
# DllInstall(FALSE, CMDLINE).
install_for() {
  wine_run regsvr32 /s /n "/i:$2" "$(windows_path "$1/Mirvane.dll")"
}

uninstall_for() {
  wine_run regsvr32 /u /s /n "/i:$2" "$(windows_path "$1/Mirvane.dll")"
}

# regsvr32 /u /n /i:user unregisters for the current user and leaves none of
# the trees under HKCU\Software\Classes.
uninstall_for_user_removes_the_trees() {
  uninstall_for "$1" user || {
    echo "    regsvr32 /u /n /i:user failed"
    return 1
  }
  registry_holds_none_of_the_trees "$user_classes"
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
# options. The volatile key lasts while the prefix's one Wine server runs.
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
  wine_run "$(dirname "$1")/version_client.exe" "$(windows_path "$1")" "$(basename "$1")" "${@:2}"
}

# tovrel.exe alone in a folder: it says that Mirvane.dll could not be loaded
# from there, and exits with status 3.
tovrel_names_the_missing_dll() {
  local folder=$scratch/tovrel-Prüfung output status
  rm -rf "$folder" && mkdir -p "$folder" && cp "$build/tools/tovrel.exe" "$folder/" || return 1
  output=$(wine_run "$folder/tovrel.exe" "1+1" 2>&1)
  status=$?
  [[ $status -eq 3 ]] &&
    grep -qF "tovrel: Mirvane.dll cannot be loaded from $(windows_path "$folder")\\: " <<<"$output" &&
    return 0
  echo "    status $status: $output"
  return 1
}

# The tool's own tests, run against tovrel.exe beside the DLL.
tovrel_passes() {
  "$(dirname "$0")/../tools/tovrel_test.sh" timeout 300 "${wine[@]}" "$1/tovrel.exe"
}

install_for_fails() {
  ! install_for "$1" "$2"
}

run_check "$@"
