#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Wine tests of the installer packages of one Windows build (the target
# msi), in a fresh Wine prefix, with the system's msiexec. What a package
# writes is compared with what the DLL's own registration writes there
# (regsvr32, and DllInstall with "user" for the per-user package), read with
# reg export, the installed path put in place of the registered one.
#
# Per machine: msiexec /i installs the three files into Program Files and
# the nine entries under HKEY_CLASSES_ROOT; a COM client creates the object by
# ProgID from there; installing again changes nothing; msiexec /x leaves the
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
#   tests/wine/run-msi-tests.sh x64|x86|x86-on-x64 BUILD_DIR
#
# Exits non-zero when any check fails. Needs no display and reads no input.
set -uo pipefail

architectures='x64|x86|x86-on-x64'
source "$(dirname "$0")/wine_prefix.sh" "$@"
version=$(project_version)
readonly version package_arch=${arch%-on-x64}
readonly installer=$build/installer
readonly machine_msi=$installer/Mirvane-$version-$package_arch.msi
readonly user_msi=$installer/Mirvane-$version-$package_arch-per-user.msi
readonly installed_files=(Mirvane.dll Mirvane.manifest tovrel.exe)
readonly trees=("CLSID\\$clsid" Expression.Tovrel Expression.Tovrel.1)

for package in "$machine_msi" "$user_msi"; do
  [[ -f $package ]] || {
    echo "$0: $package is missing; build the target msi first" >&2
    exit 1
  }
done

msiexec() {
  wine_run msiexec "$@" /qn >/dev/null 2>&1
}

install_package() {
  msiexec /i "$(windows_path "$1")"
}

remove_package() {
  msiexec /x "$(windows_path "$1")"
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

# The class's three trees under HKEY_CLASSES_ROOT, and all that the current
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

# What registration writes for the DLL copied into a folder of its own, with
# the Windows path INSTALLED in place of the copy's: regsvr32 with the options
# given, and the same options with /u after the export.
registration_export() {
  local installed=$1 folder=$scratch/registered server export
  shift
  mkdir -p "$folder" && cp "$build/module/Mirvane.dll" "$folder/" || return 1
  server=$(windows_path "$folder/Mirvane.dll")
  wine_run regsvr32 /s "$@" "$server" || return 1
  export=$(registry_export) || return 1
  wine_run regsvr32 /u /s "$@" "$server" || return 1
  echo "${export//"$(export_text "$server")"/"$(export_text "$installed")"}"
}

registry_is() {
  local export
  export=$(registry_export) && diff <(echo "$1") <(echo "$export")
}

# The folder holds exactly the three files, each as the build made it.
folder_holds_the_files() {
  local file
  diff <(printf '%s\n' "${installed_files[@]}") <(cd "$1" && ls) || return 1
  for file in Mirvane.dll Mirvane.manifest; do
    cmp "$build/module/$file" "$1/$file" || return 1
  done
  cmp "$build/tools/tovrel.exe" "$1/tovrel.exe"
}

folder_is_gone() {
  [[ ! -e $1 ]]
}

unix_path() {
  wine_run winepath -u "$1" 2>/dev/null | tr -d '\r'
}

local_app_data() {
  wine_run cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r'
}

com_client_creates_the_object() {
  cp "$build/tests/wine/com_client.exe" "$scratch/" && wine_run "$scratch/com_client.exe" "$1"
}

installed_tovrel_evaluates() {
  local output
  output=$(wine_run "$1" "2*(3+4)") && [[ ${output%$'\r'} == 14 ]]
}

delete_the_dll() {
  rm "$1/Mirvane.dll"
}

product_code() {
  msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'
}

# Windows Installer keeps an installed product's uninstall entry.
product_is_installed() {
  key_exists "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$(product_code "$1")"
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
  mkdir -p "$folder" && cp -r "$installer/files" "$folder/" &&
    sed -e "s/Id=\"$(product_code "$machine_msi" | tr -d '{}')\"/Id=\"$(cat /proc/sys/kernel/random/uuid)\"/" \
      -e "s/Version=\"$version\"/Version=\"$next\"/" "$wxs" >"$folder/next.wxs" &&
    ! cmp -s "$wxs" "$folder/next.wxs" &&
    (cd "$folder" && wixl --arch "$package_arch" --output next.msi next.wxs 2>/dev/null) &&
    [[ $(product_code "$folder/next.msi") != $(product_code "$machine_msi") ]]
}

# As on Windows, the user's classes hold a class of another product, which
# every removal must leave.
add_another_users_class() {
  wine_run reg add "$user_classes\\CLSID\\{00000000-1111-2222-3333-444444444444}" /ve \
    /d 'Another product' /f >/dev/null
}

# Registration and the package, each over the same stale server key under
# CLASSES, leave the same entries; the package's removal leaves the value of
# somebody else's, which goes by hand.
package_treats_a_stale_server_key_as_registration_does() {
  local classes=$1 package=$2 installed=$3 registered same
  shift 3
  add_stale_server_key "$classes" || return 1
  registered=$(registration_export "$installed" "$@") || return 1
  add_stale_server_key "$classes" && install_package "$package" || return 1
  registry_is "$registered"
  same=$?
  remove_package "$package" && wine_run reg delete "$classes\\CLSID\\$clsid" /f >/dev/null &&
    registry_is "$before" && return $same
}

report() {
  echo "msi-$arch: $passed passed, $failed failed"
  [[ $failed -eq 0 ]]
  exit
}

refused() {
  ! "$@"
}

check "fresh prefix boots" boot_prefix
check "another product's class among the user's classes" add_another_users_class
program_files='C:\Program Files'
[[ $arch == x86-on-x64 ]] && program_files='C:\Program Files (x86)'
machine_folder=$(unix_path "$program_files")/Mirvane
machine_dll="$program_files\\Mirvane\\Mirvane.dll"
user_folder_windows="$(local_app_data)\\Programs\\Mirvane\\$package_arch"
user_folder=$(unix_path "$user_folder_windows")
user_dll="$user_folder_windows\\Mirvane.dll"

before=$(registry_export)

if [[ $arch == x86-on-x64 ]]; then
  check "msiexec /i installs the package for every user" install_package "$machine_msi"
  check "Program Files (x86)\\Mirvane holds the three files" folder_holds_the_files "$machine_folder"
  check "a 32-bit COM client creates the object by ProgID and CLSID from there" \
    com_client_creates_the_object "$machine_dll"
  check "msiexec /x removes the package" remove_package "$machine_msi"
  check "Program Files (x86)\\Mirvane is gone" folder_is_gone "$machine_folder"
  check "both views of the registry are as they were" registry_is "$before"
  check "msiexec /i installs the package for the current user" install_package "$user_msi"
  check "LOCALAPPDATA\\Programs\\Mirvane\\x86 holds the three files" \
    folder_holds_the_files "$user_folder"
  check "msiexec /x removes the package" remove_package "$user_msi"
  check "the folder is gone" folder_is_gone "$user_folder"
  check "both views of the registry are as they were" registry_is "$before"
  report
fi

machine_registration=$(registration_export "$machine_dll")
user_registration=$(registration_export "$user_dll" /n /i:user)
check "regsvr32 writes the entries that the packages are compared with" \
  test -n "$machine_registration" -a -n "$user_registration"
check "regsvr32 /u and regsvr32 /u /n /i:user leave the registry as it was" registry_is "$before"

check "msiexec /i installs the package for every user" install_package "$machine_msi"
check "Program Files\\Mirvane holds the three files" folder_holds_the_files "$machine_folder"
check "the nine entries under HKEY_CLASSES_ROOT with the installed path" \
  registry_holds_the_nine_entries_of "$machine_dll"
check "the registry holds what regsvr32 writes for the installed DLL, and nothing else" \
  registry_is "$machine_registration"
check "a COM client creates the object by ProgID and CLSID from Program Files" \
  com_client_creates_the_object "$machine_dll"
check "the installed tovrel.exe evaluates" installed_tovrel_evaluates "$machine_folder/tovrel.exe"
check "msiexec /i again succeeds" install_package "$machine_msi"
check "and leaves the same files" folder_holds_the_files "$machine_folder"
check "and the same entries" registry_is "$machine_registration"
check "msiexec /x removes the package" remove_package "$machine_msi"
check "Program Files\\Mirvane is gone" folder_is_gone "$machine_folder"
check "the registry is as it was" registry_is "$before"

check "msiexec /i installs the package again" install_package "$machine_msi"
check "the DLL is deleted by hand" delete_the_dll "$machine_folder"
check "msiexec /x removes the package without its DLL" remove_package "$machine_msi"
check "the rest of the files are gone" folder_is_gone "$machine_folder"
check "the registry is as it was" registry_is "$before"

check "a package of the next version, with the same upgrade code" make_next_version
check "msiexec /i installs this version" install_package "$machine_msi"
check "msiexec /i installs the next version over it" install_package "$scratch/next/next.msi"
check "this version is no longer installed" product_is_not_installed "$machine_msi"
check "the next version is" product_is_installed "$scratch/next/next.msi"
check "its files are there" folder_holds_the_files "$machine_folder"
check "its entries are what regsvr32 writes" registry_is "$machine_registration"
check "msiexec /i refuses this earlier version" refused install_package "$machine_msi"
check "and the next version stays" registry_is "$machine_registration"
check "msiexec /x removes the next version" remove_package "$scratch/next/next.msi"
check "Program Files\\Mirvane is gone" folder_is_gone "$machine_folder"
check "the registry is as it was" registry_is "$before"

check "over a stale server key: what regsvr32 writes, and no threading model" \
  package_treats_a_stale_server_key_as_registration_does HKEY_CLASSES_ROOT "$machine_msi" \
  "$machine_dll"

# Wine 8 does not merge the user's classes into HKEY_CLASSES_ROOT, as Windows
# does, so no COM client can find the class there.
check "msiexec /i installs the package for the current user" install_package "$user_msi"
check "LOCALAPPDATA\\Programs\\Mirvane\\$package_arch holds the three files" \
  folder_holds_the_files "$user_folder"
check "the nine entries under HKEY_CURRENT_USER\\Software\\Classes with the installed path" \
  registry_holds_the_nine_entries_of "$user_dll" "$user_classes"
check "the registry holds what regsvr32 /n /i:user writes for the installed DLL, and nothing else" \
  registry_is "$user_registration"
check "the installed tovrel.exe evaluates" installed_tovrel_evaluates "$user_folder/tovrel.exe"
check "msiexec /i again succeeds" install_package "$user_msi"
check "and leaves the same files" folder_holds_the_files "$user_folder"
check "and the same entries" registry_is "$user_registration"
check "msiexec /x removes the package" remove_package "$user_msi"
check "the folder is gone" folder_is_gone "$user_folder"
check "the registry is as it was" registry_is "$before"
check "msiexec /i installs the package for the current user again" install_package "$user_msi"
check "the DLL is deleted by hand" delete_the_dll "$user_folder"
check "msiexec /x removes the package without its DLL" remove_package "$user_msi"
check "the rest of the files are gone" folder_is_gone "$user_folder"
check "the registry is as it was" registry_is "$before"

check "over a stale server key: what regsvr32 /n /i:user writes, and no threading model" \
  package_treats_a_stale_server_key_as_registration_does "$user_classes" "$user_msi" \
  "$user_dll" /n /i:user

report
