#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Wine checks of the installer packages of one Windows build (the target
# msi), each a CTest test (tests/msi/CMakeLists.txt, label msi), in the
# sequence's Wine prefix, with the system's msiexec. What a package writes is
# compared with what the DLL's own registration writes there (regsvr32, and
# DllInstall with "user" for the per-user package), read with reg export, the
# installed path put in place of the registered one.
#
# Per machine: msiexec /i installs the four files into Program Files, the
# nine entries of Mirvane.dll under HKEY_CLASSES_ROOT and those of
# MirvaneAutomation.dll (its class, ProgIDs, type library and interfaces); a
# COM client creates the object by ProgID from there, and a VBScript creates
# Mirvane.Evaluator; installing again changes nothing; msiexec /x leaves the
# registry and the disk as they were, also after the DLL was deleted by hand;
# a later version replaces the package, and an earlier one is refused.
# Over a server key that holds a threading model, a package removes it and
# keeps other values, as registration does. Per user: the same under
# HKEY_CURRENT_USER\Software\Classes and the user's local application data.
#
# With x86-on-x64, the x86 build's packages in a 64-bit prefix, as on 64-bit
# Windows: each installs into its folder (Program Files (x86) per machine), a
# 32-bit COM client creates the object from there, and removing the package
# leaves both views of the registry as they were. There the entries are not
# compared with regsvr32's: Wine keeps the ProgID keys that the package
# writes in the 32-bit view, and those of a 32-bit regsvr32 in the 64-bit one,
# where Windows shares them between the views.
#
#   tests/msi/msi_checks.sh x64|x86|x86-on-x64 BUILD_DIR FOLDER CHECK [ARGUMENT...]
#
# runs the check CHECK, one of the functions below, in the prefix of FOLDER
# (tests/wine/wine_prefix.sh), and exits non-zero when it fails. A check of a
# package takes its kind: machine (for every user), user (for the current
# user) or next (the package for every user of the next version, from
# make_next_version). Needs no display and reads no input.
set -uo pipefail

architectures='x64|x86|x86-on-x64'
source "$(dirname "$0")/../wine/wine_prefix.sh" "$@"
shift 3
version=$(project_version)
readonly version package_arch=${arch%-on-x64}
readonly installer=$build/installer
readonly installed_files=(Mirvane.dll Mirvane.manifest MirvaneAutomation.dll tovrel.exe)
readonly dlls=(Mirvane.dll MirvaneAutomation.dll)
automation_trees=("CLSID\\$automation_clsid" Mirvane.Evaluator Mirvane.Evaluator.1
  "TypeLib\\$automation_libid")
for interface in "${automation_interfaces[@]}"; do
  automation_trees+=("Interface\\${interface%% *}")
done
readonly trees=("CLSID\\$clsid" Expression.Tovrel Expression.Tovrel.1 "${automation_trees[@]}")

# The file of the package of a kind.
package() {
  case $1 in
    machine) echo "$installer/Mirvane-$version-$package_arch.msi" ;;
    user) echo "$installer/Mirvane-$version-$package_arch-per-user.msi" ;;
    next) echo "$scratch/next/next.msi" ;;
  esac
}

msiexec() {
  wine_run msiexec "$@" /qn >/dev/null 2>&1
}

install_package() {
  msiexec /i "$(windows_path "$(package "$1")")"
}

remove_package() {
  msiexec /x "$(windows_path "$(package "$1")")"
}

# The key KEY as reg export writes it (with the view given after it), without
# the export's heading, or a line that says it is not there.
key_export() {
  local file=$scratch/export.reg
  if wine_run reg export "$1" "$(windows_path "$file")" /y "${@:2}" >/dev/null 2>&1; then
    iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r' | tail -n +2
  else
    echo "no key $1"
  fi
}

# The trees of both classes under HKEY_CLASSES_ROOT, and all that the current
# user's classes hold; in a 64-bit prefix with an x86 build, in both views.
registry_export() {
  local tree view views=("")
  [[ $arch == x86-on-x64 ]] && views=(/reg:32 /reg:64)
  for view in "${views[@]}"; do
    for tree in "${trees[@]}"; do key_export "HKEY_CLASSES_ROOT\\$tree" $view; done
    key_export "$user_classes" $view
  done
}

# reg export doubles each backslash of a value.
export_text() {
  printf '%s' "${1//\\/\\\\}"
}

# What registration writes for both DLLs copied into a folder of their own,
# with the Windows path of the folder INSTALLED in place of the copies':
# regsvr32 with the options given, and the same options with /u after the
# export.
registration_export() {
  local installed=$1 folder=$scratch/registered copies export dll
  shift
  mkdir -p "$folder" &&
    cp "$build/module/Mirvane.dll" "$build/automation/MirvaneAutomation.dll" "$folder/" || return 1
  copies=$(windows_path "$folder")
  for dll in "${dlls[@]}"; do
    wine_run regsvr32 /s "$@" "$copies\\$dll" || return 1
  done
  export=$(registry_export) || return 1
  for dll in "${dlls[@]}"; do
    wine_run regsvr32 /u /s "$@" "$copies\\$dll" || return 1
  done
  echo "${export//"$(export_text "$copies\\")"/"$(export_text "$installed\\")"}"
}

# The registry as it was saved under NAME (before, machine or user).
registry_is() {
  local export
  export=$(registry_export) && diff "$scratch/$1.reg" <(echo "$export")
}

# The folder of the kind holds exactly the four files, each as the build made it.
folder_holds_the_files() {
  local folder file
  folder=$(unix_folder "$1") || return 1
  diff <(printf '%s\n' "${installed_files[@]}") <(cd "$folder" && ls) || return 1
  for file in Mirvane.dll Mirvane.manifest; do
    cmp "$build/module/$file" "$folder/$file" || return 1
  done
  cmp "$build/automation/MirvaneAutomation.dll" "$folder/MirvaneAutomation.dll" &&
    cmp "$build/tools/tovrel.exe" "$folder/tovrel.exe"
}

unix_path() {
  wine_run winepath -u "$1" 2>/dev/null | tr -d '\r'
}

local_app_data() {
  wine_run cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r'
}

# What Wine answers (the rest of the arguments) about the prefix, asked once
# and kept in the prefix under NAME.
asked_once() {
  local file=$WINEPREFIX/mirvane-$1
  shift
  [[ -s $file ]] || "$@" >"$file" || {
    rm -f "$file"
    return 1
  }
  cat "$file"
}

# The folder that the package of a kind installs into, as Windows names it.
windows_folder() {
  case $1 in
    machine | next)
      if [[ $arch == x86-on-x64 ]]; then
        echo 'C:\Program Files (x86)\Mirvane'
      else
        echo 'C:\Program Files\Mirvane'
      fi
      ;;
    user) echo "$(asked_once local-app-data local_app_data)\\Programs\\Mirvane\\$package_arch" ;;
  esac
}

# The same folder in the Unix file system.
unix_folder() {
  local kind=${1/next/machine}
  asked_once "folder-$kind" unix_path "$(windows_folder "$kind")"
}

com_client_creates_the_object() {
  cp "$build/tests/wine/com_client.exe" "$scratch/" &&
    wine_run "$scratch/com_client.exe" "$(windows_folder "$1")\\Mirvane.dll"
}

# The VBScript sample creates Mirvane.Evaluator from the installed DLL.
script_creates_the_automation_object() {
  local output
  cp "$repository/examples/vbscript/evaluate.vbs" "$scratch/" &&
    output=$(wine_run cscript.exe //nologo "$(windows_path "$scratch/evaluate.vbs")" "2*(3+4)") &&
    grep -qx 'value:   14' <<<"${output//$'\r'/}"
}

installed_tovrel_evaluates() {
  local output
  output=$(wine_run "$(unix_folder "$1")/tovrel.exe" "2*(3+4)") && [[ ${output%$'\r'} == 14 ]]
}

delete_the_dll() {
  rm "$(unix_folder "$1")/Mirvane.dll"
}

# The nine entries under the kind's classes, naming the installed DLL.
nine_entries_name_the_installed_dll() {
  local classes=HKEY_CLASSES_ROOT
  [[ $1 == user ]] && classes=$user_classes
  registry_holds_the_nine_entries_of "$(windows_folder "$1")\\Mirvane.dll" "$classes"
}

# Mirvane.Evaluator's entries under the kind's classes, naming the installed
# DLL and its folder, with the type library's file of the package's system.
automation_entries_name_the_installed_dll() {
  local classes=HKEY_CLASSES_ROOT system=win64
  [[ $1 == user ]] && classes=$user_classes
  [[ $package_arch == x86 ]] && system=win32
  registry_holds_the_automation_entries_of "$(windows_folder "$1")\\MirvaneAutomation.dll" \
    "$(windows_folder "$1")\\" "$system" "$classes"
}

product_code() {
  msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'
}

# Windows Installer keeps an installed product's uninstall entry.
product_is_installed() {
  key_exists "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$(product_code "$(package "$1")")"
}

product_is_not_installed() {
  ! product_is_installed "$1"
}

# The package as it would be built for the next patch version: its product
# code and version change, its upgrade code stays.
make_next_version() {
  local folder=$scratch/next wxs next
  wxs=$installer/Mirvane-$version-$package_arch.wxs
  next=${version%.*}.$((${version##*.} + 1))
  rm -rf "$folder" && mkdir -p "$folder" && cp -r "$installer/files" "$folder/" &&
    sed -e "s/Id=\"$(product_code "$(package machine)" | tr -d '{}')\"/Id=\"$(cat /proc/sys/kernel/random/uuid)\"/" \
      -e "s/Version=\"$version\"/Version=\"$next\"/" "$wxs" >"$folder/next.wxs" &&
    ! cmp -s "$wxs" "$folder/next.wxs" &&
    (cd "$folder" && wixl --arch "$package_arch" --output next.msi next.wxs 2>/dev/null) &&
    [[ $(product_code "$folder/next.msi") != $(product_code "$(package machine)") ]]
}

# Registration and the package of the kind, each over the same stale server
# key, leave the same entries; the package's removal leaves the value of
# somebody else's, which goes by hand.
package_treats_a_stale_server_key_as_registration_does() {
  local kind=$1 classes=HKEY_CLASSES_ROOT options=() registered same
  if [[ $kind == user ]]; then
    classes=$user_classes
    options=(/n /i:user)
  fi
  add_stale_server_key "$classes" || return 1
  registered=$(registration_export "$(windows_folder "$kind")" "${options[@]}") ||
    return 1
  add_stale_server_key "$classes" && install_package "$kind" || return 1
  diff <(echo "$registered") <(echo "$(registry_export)")
  same=$?
  remove_package "$kind" && wine_run reg delete "$classes\\CLSID\\$clsid" /f >/dev/null &&
    registry_is before && return $same
}

# As on Windows, the user's classes hold a class of another product, which
# every removal must leave; the registry is then saved as it is before any
# package, under the name before.
another_products_class_among_the_users() {
  wine_run reg add "$user_classes\\CLSID\\{00000000-1111-2222-3333-444444444444}" /ve \
    /d 'Another product' /f >/dev/null || return 1
  local export
  export=$(registry_export) && echo "$export" >"$scratch/before.reg"
}

# What regsvr32 writes for both DLLs installed by each package, saved under
# the names machine and user; both are taken back.
regsvr32_writes_the_entries_to_compare_with() {
  registration_export "$(windows_folder machine)" >"$scratch/machine.reg" &&
    registration_export "$(windows_folder user)" /n /i:user >"$scratch/user.reg" &&
    [[ -s $scratch/machine.reg && -s $scratch/user.reg ]]
}

# msiexec /x removes the package of the kind, its folder is gone, and the
# registry is as it was before.
removal_leaves_all_as_it_was() {
  remove_package "$1" || {
    echo "    msiexec /x failed"
    return 1
  }
  [[ ! -e $(unix_folder "$1") ]] || {
    echo "    $(unix_folder "$1") is still there"
    return 1
  }
  registry_is before
}

refused() {
  ! "$@"
}

run_check "$@"
