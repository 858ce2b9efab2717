#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The checks of the Windows release signed with a throwaway certificate,
# made by openssl under a throwaway certificate authority, each a CTest test
# (tests/signing/CMakeLists.txt, label signing): osslsigncode verify finds that
# every file the release signs carries a valid SHA-256 Authenticode signature
# from that authority: the installer packages, and both DLLs and tovrel.exe
# both in the .zip and in the packages. A signed file changed after signing fails
# the check. The password reaches no command line and no output. Without a
# certificate, nothing is signed and the script says so, and a signature from
# before is removed; with a wrong password, signing fails and leaves the file
# as it was.
#
#   tests/signing/signing_checks.sh FOLDER CHECK [ARGUMENT...]
#
# runs the check CHECK, one of the functions below, with the certificate and
# the unpacked release in FOLDER, and exits non-zero when it fails. The
# release is made as a releaser makes it, by scripts/make-windows-release.sh,
# from the Windows trees into build/packages.
set -uo pipefail

[[ $# -ge 2 ]] || {
  echo "usage: $0 FOLDER CHECK [ARGUMENT...]" >&2
  exit 2
}
mkdir -p "$1" && scratch=$(cd "$1" && pwd) || exit 2
shift
repository=$(cd "$(dirname "$0")/../.." && pwd)
cd "$repository" || exit 2
version=$(sed -n 's/^project(Mirvane VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
readonly scratch repository version packages=build/packages
# The certificate's password, made with it and kept beside it.
readonly password_file=$scratch/certificate/password
password=$(cat "$password_file" 2>/dev/null)

make_certificate() {
  local folder=$scratch/certificate
  password="throwaway $RANDOM$RANDOM password"
  rm -rf "$folder" && mkdir -p "$folder" && cd "$folder" || return 1
  printf '%s' "$password" >"$password_file" || return 1
  openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 \
    -subj "/CN=Mirvane throwaway CA" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null &&
    openssl req -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr \
      -subj "/CN=Mirvane throwaway signer" 2>/dev/null &&
    printf '%s\n' basicConstraints=CA:FALSE keyUsage=critical,digitalSignature \
      extendedKeyUsage=codeSigning >signer.ext &&
    openssl x509 -req -in signer.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 \
      -extfile signer.ext -out signer.pem 2>/dev/null &&
    openssl pkcs12 -export -inkey signer.key -in signer.pem -certfile ca.pem \
      -out signer.p12 -passout fd:3 3<<<"$password"
  local status=$?
  cd "$repository" || return 1
  return $status
}

readonly certificate=$scratch/certificate/signer.p12
readonly authority=$scratch/certificate/ca.pem

# Programs first on PATH that stand for osslsigncode, cmake and cpack: each
# writes down its environment before it runs the real one, and osslsigncode
# its arguments and the environment of its parent, the signing script.
record_calls() {
  local program
  rm -rf "$scratch/calls" "$scratch/osslsigncode-calls" &&
    mkdir -p "$scratch/calls" "$scratch/bin" || return 1
  for program in osslsigncode cmake cpack; do
    {
      echo '#!/bin/sh'
      echo "calls='$scratch/calls' arguments='$scratch/osslsigncode-calls'"
      echo "cat /proc/\$\$/environ >\"\$calls/$program.\$\$.environ\""
      if [[ $program == osslsigncode ]]; then
        echo 'printf "%s\n" "$*" >>"$arguments"'
        echo 'cat /proc/$PPID/environ >"$calls/sign-windows-release.sh.$$.environ"'
      fi
      echo "exec '$(command -v "$program")' \"\$@\""
    } >"$scratch/bin/$program" && chmod +x "$scratch/bin/$program" || return 1
  done
}

signed_by_the_authority() {
  local file output
  for file in "$@"; do
    output=$(osslsigncode verify -CAfile "$authority" -in "$file" 2>&1) &&
      grep -q '^Message digest algorithm *: SHA256' <<<"$output" &&
      grep -q 'Subject: /CN=Mirvane throwaway signer' <<<"$output" || {
      echo "    no valid SHA-256 signature from the throwaway authority: $file"
      return 1
    }
  done
}

# Signing the same file again leaves one signature, the new one; without a
# certificate, none: the file as it was before it was ever signed.
signing_again_and_unsigning() {
  local folder=$scratch/again original=$scratch/again/original.dll file=$scratch/again/Mirvane.dll
  local output
  rm -rf "$folder" && mkdir -p "$folder" && cp build/windows-x64/module/Mirvane.dll "$original" &&
    env -u MIRVANE_SIGNING_CERTIFICATE scripts/sign-windows-release.sh "$original" >/dev/null &&
    ! osslsigncode verify -CAfile "$authority" -in "$original" >/dev/null 2>&1 &&
    cp "$original" "$file" || return 1
  for _ in 1 2; do
    MIRVANE_SIGNING_CERTIFICATE=$certificate MIRVANE_SIGNING_PASSWORD=$password \
      scripts/sign-windows-release.sh "$file" >/dev/null || return 1
  done
  output=$(osslsigncode verify -CAfile "$authority" -in "$file" 2>&1) &&
    grep -q '^Number of verified signatures: 1$' <<<"$output" || {
    echo "    signing twice did not leave one valid signature"
    return 1
  }
  output=$(env -u MIRVANE_SIGNING_CERTIFICATE scripts/sign-windows-release.sh "$file") &&
    grep -q '^NOT SIGNED' <<<"$output" && cmp "$original" "$file"
}

wrong_password_fails() {
  local file=$scratch/wrong/Mirvane.dll output
  mkdir -p "$scratch/wrong" && cp build/windows-x64/module/Mirvane.dll "$file" || return 1
  if output=$(MIRVANE_SIGNING_CERTIFICATE=$certificate MIRVANE_SIGNING_PASSWORD="not $password" \
    scripts/sign-windows-release.sh "$file" 2>&1); then
    echo "    signing with a wrong password succeeded"
    return 1
  fi
  ! grep -qF "$password" <<<"$output" && cmp build/windows-x64/module/Mirvane.dll "$file"
}

# The build, CPack, osslsigncode and the signing script went without the
# password in their environments.
password_in_no_environment() {
  local program found
  for program in cmake cpack osslsigncode sign-windows-release.sh; do
    compgen -G "$scratch/calls/$program.*.environ" >/dev/null || {
      echo "    no environment of $program written down"
      return 1
    }
  done
  if found=$(grep -alF -e "$password" -e MIRVANE_SIGNING_PASSWORD= "$scratch/calls"/*.environ); then
    found=$(xargs -n 1 basename <<<"$found" | sed 's/\.[0-9]*\.environ$//' | sort -u | xargs)
    echo "    the password is in the environment of: $found"
    return 1
  fi
}

makes_the_signed_release() {
  MIRVANE_SIGNING_CERTIFICATE=$certificate MIRVANE_SIGNING_PASSWORD=$password \
    PATH=$scratch/bin:$PATH scripts/make-windows-release.sh >"$scratch/release.log" 2>&1 || {
    tail -n 20 "$scratch/release.log"
    return 1
  }
}

# osslsigncode read it from its input, each time.
password_on_no_command_line() {
  [[ -s $scratch/osslsigncode-calls ]] &&
    ! grep -qF "$password" "$scratch/osslsigncode-calls" &&
    ! grep -v -- '-readpass -' "$scratch/osslsigncode-calls" | grep -q '^sign '
}

password_in_no_output() {
  ! grep -qF "$password" "$scratch/release.log"
}

installers=()
for arch in x64 x86; do
  installers+=("$packages/Mirvane-$version-$arch.msi" "$packages/Mirvane-$version-$arch-per-user.msi")
done

installers_are_signed() {
  signed_by_the_authority "${installers[@]}"
}

unpack() {
  rm -rf "$scratch/zip" "$scratch/msi" && mkdir -p "$scratch/zip" && (cd "$scratch/zip" && cmake -E tar xf "$repository/$packages/mirvane-$version-windows.zip") &&
    for installer in "${installers[@]}"; do
      mkdir -p "$scratch/msi/$(basename "$installer")" &&
        (cd "$scratch/msi/$(basename "$installer")" && msiextract "$repository/$installer" >/dev/null) ||
        return 1
    done
}

readonly signed_binaries=(Mirvane.dll MirvaneAutomation.dll tovrel.exe)

zip_binaries_are_signed() {
  local top=$scratch/zip/mirvane-$version-windows
  signed_by_the_authority "${signed_binaries[@]/#/$top/x64/bin/}" \
    "${signed_binaries[@]/#/$top/x86/bin/}"
}

# Each of the four packages holds each binary once.
installer_binaries_are_signed() {
  local binaries
  mapfile -t binaries < <(find "$scratch/msi" -name Mirvane.dll -o -name MirvaneAutomation.dll \
    -o -name tovrel.exe)
  [[ ${#binaries[@]} -eq $((4 * ${#signed_binaries[@]})) ]] && signed_by_the_authority "${binaries[@]}"
}

changed_dll_fails() {
  local file=$scratch/changed.dll offset
  cp "$scratch/zip/mirvane-$version-windows/x64/bin/Mirvane.dll" "$file" || return 1
  # A byte of the code, past the headers.
  offset=4096
  printf '\x90' | dd of="$file" bs=1 seek=$offset conv=notrunc status=none &&
    ! cmp -s "$file" "$scratch/zip/mirvane-$version-windows/x64/bin/Mirvane.dll" &&
    ! osslsigncode verify -CAfile "$authority" -in "$file" >/dev/null 2>&1
}

changed_installer_fails() {
  local file=$scratch/changed.msi
  cp "${installers[0]}" "$file" &&
    msibuild "$file" -q "UPDATE \`Property\` SET \`Value\` = 'Changed' WHERE \`Property\` = 'ProductName'" &&
    ! osslsigncode verify -CAfile "$authority" -in "$file" >/dev/null 2>&1
}

# cmake/installer/make_package.cmake with a wixl that writes a package and an
# msibuild, which writes into the same file, that is killed, fails or
# finishes: the package exists only when msibuild has finished it.
package_is_finished_or_absent() {
  local folder=$scratch/package outcome status
  rm -rf "$folder" && mkdir -p "$folder" || return 1
  printf '%s\n' '#!/bin/sh' 'while [ $# -gt 0 ]; do [ "$1" = --output ] && output=$2; shift; done' \
    'echo wixl >"$output"' >"$folder/wixl"
  printf '%s\n' '#!/bin/sh' 'kill -KILL $PPID' 'sleep 1' >"$folder/msibuild-killed"
  printf '%s\n' '#!/bin/sh' 'exit 1' >"$folder/msibuild-failing"
  printf '%s\n' '#!/bin/sh' 'echo msibuild >>"$1"' >"$folder/msibuild-finishing"
  chmod +x "$folder"/wixl "$folder"/msibuild-* || return 1
  for outcome in killed failing finishing; do
    rm -f "$folder/package.msi"
    (cd "$folder" && cmake -DWIXL="$folder/wixl" -DMSIBUILD="$folder/msibuild-$outcome" -DARCH=x64 \
      -DSOURCE=package.wxs -DTABLES=package/table.idt -DQUERY="UPDATE" -DOUTPUT=package.msi \
      -P "$repository/cmake/installer/make_package.cmake" >/dev/null 2>&1)
    status=$?
    if [[ $outcome == finishing ]]; then
      [[ $status -eq 0 && $(cat "$folder/package.msi" 2>/dev/null) == $'wixl\nmsibuild' ]] || {
        echo "    msibuild finished, and the package is not wixl's and msibuild's"
        return 1
      }
    elif [[ $status -eq 0 || -e $folder/package.msi ]]; then
      echo "    msibuild $outcome, and the package is there (exit $status)"
      return 1
    fi
  done
}

# Signing puts the signed copy in the file's place by a rename, and never
# writes into the file: a reader that opened it before reads it whole, as it
# was, and the file keeps its mode.
signed_file_takes_the_place_of_the_old() {
  local folder=$scratch/replaced status
  rm -rf "$folder" && mkdir -p "$folder" && cp build/windows-x64/module/Mirvane.dll "$folder/old.dll" &&
    env -u MIRVANE_SIGNING_CERTIFICATE scripts/sign-windows-release.sh "$folder/old.dll" >/dev/null &&
    cp "$folder/old.dll" "$folder/Mirvane.dll" && chmod 751 "$folder/Mirvane.dll" || return 1
  exec 3<"$folder/Mirvane.dll"
  MIRVANE_SIGNING_CERTIFICATE=$certificate MIRVANE_SIGNING_PASSWORD=$password \
    scripts/sign-windows-release.sh "$folder/Mirvane.dll" >/dev/null &&
    signed_by_the_authority "$folder/Mirvane.dll" &&
    [[ $(stat -c %a "$folder/Mirvane.dll") == 751 ]] &&
    cmp - "$folder/old.dll" <&3
  status=$?
  exec 3<&-
  return $status
}

# issue_certificate PEM EXTENSIONS OPTION...: the throwaway authority's certificate
# of the throwaway signer's key, with the extensions EXTENSIONS (the lines of
# an extension file) and the dates of the options of openssl ca.
issue_certificate() {
  local folder
  folder=$(mktemp -d "$scratch/authority.XXXXXX") || return 1
  : >"$folder/index.txt" && echo 01 >"$folder/serial" && printf '%s\n' "$2" >"$folder/extensions" &&
    printf '%s\n' '[ca]' 'default_ca = throwaway' '[throwaway]' "database = $folder/index.txt" \
      "new_certs_dir = $folder" "certificate = $authority" \
      "private_key = $scratch/certificate/ca.key" "serial = $folder/serial" 'default_md = sha256' \
      'policy = any' '[any]' 'commonName = supplied' >"$folder/ca.cnf" &&
    openssl ca -batch -config "$folder/ca.cnf" -extfile "$folder/extensions" -notext "${@:3}" \
      -in "$scratch/certificate/signer.csr" -out "$1" 2>/dev/null
  local status=$?
  rm -rf "$folder"
  return $status
}

# pkcs12 PEM P12 PASSWORD [OPTION...]: the throwaway signer's key with the
# certificate PEM under PASSWORD, with openssl pkcs12's options.
pkcs12() {
  openssl pkcs12 -export -inkey "$scratch/certificate/signer.key" -in "$1" -certfile "$authority" \
    -out "$2" -passout fd:3 "${@:4}" 3<<<"$3"
}

# sign_with P12 PASSWORD FILE: the output of signing FILE, and its status.
sign_with() {
  MIRVANE_SIGNING_CERTIFICATE=$1 MIRVANE_SIGNING_PASSWORD=$2 scripts/sign-windows-release.sh "$3" 2>&1
}

# A PKCS#12 without a password, under an empty one or with nothing
# encrypted, signs when the password is unset or empty.
pkcs12_without_password_signs() {
  local folder=$scratch/no-password kind setting status=0
  rm -rf "$folder" && mkdir -p "$folder" &&
    pkcs12 "$scratch/certificate/signer.pem" "$folder/empty.p12" "" &&
    pkcs12 "$scratch/certificate/signer.pem" "$folder/plain.p12" "" -keypbe NONE -certpbe NONE \
      -nomac || return 1
  for kind in empty plain; do
    for setting in unset empty; do
      cp build/windows-x64/module/Mirvane.dll "$folder/$kind-$setting.dll" || return 1
      if [[ $setting == unset ]]; then
        env -u MIRVANE_SIGNING_PASSWORD MIRVANE_SIGNING_CERTIFICATE="$folder/$kind.p12" \
          scripts/sign-windows-release.sh "$folder/$kind-$setting.dll" >/dev/null
      else
        sign_with "$folder/$kind.p12" "" "$folder/$kind-$setting.dll" >/dev/null
      fi && signed_by_the_authority "$folder/$kind-$setting.dll" || {
        echo "    the PKCS#12 $kind, password $setting: not signed"
        status=1
      }
    done
  done
  return $status
}

# A certificate outside its dates of validity, or whose extended key usage
# leaves out code signing, is refused, with a message that names its dates or
# its use, and the file stays as it was; one that names no extended key usage
# signs.
certificates_outside_their_dates_or_use_are_refused() {
  local folder=$scratch/refused kind output signed status=0
  local signer=basicConstraints=CA:FALSE$'\n'keyUsage=critical,digitalSignature
  local code_signing=$signer$'\n'extendedKeyUsage=codeSigning
  rm -rf "$folder" && mkdir -p "$folder" || return 1
  issue_certificate "$folder/expired.pem" "$code_signing" -startdate 20200101000000Z \
    -enddate 20210101000000Z &&
    issue_certificate "$folder/not-yet-valid.pem" "$code_signing" -startdate 20900101000000Z \
      -enddate 20910101000000Z &&
    issue_certificate "$folder/server.pem" "$signer"$'\n'extendedKeyUsage=serverAuth -days 2 &&
    issue_certificate "$folder/any-use.pem" "$signer" -days 2 || return 1
  # What the refusal names.
  local -A named=([expired]='2020.*2021' [not-yet-valid]='2090.*2091'
    [server]='not for code signing.*TLS Web Server Authentication')
  for kind in expired not-yet-valid server any-use; do
    pkcs12 "$folder/$kind.pem" "$folder/$kind.p12" "$password" &&
      cp build/windows-x64/module/Mirvane.dll "$folder/$kind.dll" &&
      cp "$folder/$kind.dll" "$folder/$kind.original" || return 1
    output=$(sign_with "$folder/$kind.p12" "$password" "$folder/$kind.dll")
    signed=$?
    if [[ $kind == any-use ]]; then
      ((signed == 0)) && signed_by_the_authority "$folder/$kind.dll" || {
        echo "    the certificate that names no extended key usage did not sign: $output"
        status=1
      }
    elif ((signed == 0)); then
      echo "    signed with the $kind certificate"
      status=1
    elif ! grep -q "${named[$kind]}" <<<"$output" || ! cmp -s "$folder/$kind.dll" "$folder/$kind.original"; then
      echo "    the $kind certificate: no message that names ${named[$kind]}, or the file changed: $output"
      status=1
    fi
  done
  return $status
}

# check-windows-binary.py takes a binary and what it must be: its machine
# and the .def of its exports.
binary_holds() {
  scripts/check-windows-binary.py "$@" || {
    echo "    refused a whole binary: $*"
    return 1
  }
}

# check-windows-binary.py takes a binary and what it must be: its machine
# and the .def of its exports.
binary_holds() {
  scripts/check-windows-binary.py "$@" || {
    echo "    refused a whole binary: $*"
    return 1
  }
}

binary_fails() {
  local message
  if message=$(scripts/check-windows-binary.py "$@" 2>&1); then
    echo "    took for what ships: $*"
    return 1
  fi
  [[ $message == "$1: "* ]] || {
    echo "    no line that names $1: $message"
    return 1
  }
}

# The check of a binary, over whole ones of both trees, signed and not, and
# over copies cut short or checked against what they are not.
binary_check_tells_whole_from_cut() {
  local folder=$scratch/binaries def=module/mirvane.def arch binary size status=0
  rm -rf "$folder" && mkdir -p "$folder" || return 1
  for arch in x64 x86; do
    for binary in module/Mirvane.dll tools/tovrel.exe; do
      cp "build/windows-$arch/$binary" "$folder/$arch-${binary##*/}" || return 1
    done
  done
  env -u MIRVANE_SIGNING_CERTIFICATE scripts/sign-windows-release.sh "$folder"/*-* >/dev/null &&
    cp "$folder/x64-Mirvane.dll" "$folder/signed.dll" &&
    MIRVANE_SIGNING_CERTIFICATE=$certificate MIRVANE_SIGNING_PASSWORD=$password \
      scripts/sign-windows-release.sh "$folder/signed.dll" >/dev/null || return 1
  size=$(stat -c %s "$folder/x64-Mirvane.dll")
  head -c 102400 "$folder/x64-Mirvane.dll" >"$folder/cut.dll"
  : >"$folder/empty.dll"
  head -c 300 "$folder/x64-Mirvane.dll" >"$folder/headers.dll"
  head -c $((size - 1)) "$folder/x64-Mirvane.dll" >"$folder/short.dll"
  head -c $(($(stat -c %s "$folder/signed.dll") - 1)) "$folder/signed.dll" >"$folder/short-signed.dll"
  grep -v '^  TovrelExpr' "$def" >"$folder/fewer.def"
  { cat "$def" && echo '  MirvaneAnother'; } >"$folder/more.def"

  binary_holds "$folder/x64-Mirvane.dll" x64 "$def" || status=1
  binary_holds "$folder/x86-Mirvane.dll" x86 "$def" || status=1
  binary_holds "$folder/signed.dll" x64 "$def" || status=1
  binary_holds "$folder/x64-tovrel.exe" x64 || status=1
  binary_holds "$folder/x86-tovrel.exe" x86 || status=1
  binary_fails "$folder/cut.dll" x64 "$def" || status=1
  binary_fails "$folder/empty.dll" x64 "$def" || status=1
  binary_fails "$folder/headers.dll" x64 "$def" || status=1
  binary_fails "$folder/short.dll" x64 "$def" || status=1
  binary_fails "$folder/short-signed.dll" x64 "$def" || status=1
  binary_fails "$folder/x86-Mirvane.dll" x64 "$def" || status=1
  binary_fails "$folder/x64-Mirvane.dll" x86 "$def" || status=1
  binary_fails "$folder/x64-Mirvane.dll" x64 "$folder/fewer.def" || status=1
  binary_fails "$folder/x64-Mirvane.dll" x64 "$folder/more.def" || status=1
  binary_fails "$folder/x64-Mirvane.dll" x64 || status=1
  binary_fails "$folder/x64-tovrel.exe" x64 "$def" || status=1
  return $status
}

# The release made after one that was cut short, which left the x64
# tovrel.exe empty and the x86 Mirvane.dll cut to 100 KB (as a kill during a
# link or a copy leaves them, with fresh times) and the files of the release
# in build/packages written half: the binaries are linked again, and each file
# of the release is put in the place of the old one, which it does not write
# into.
release_after_an_interruption_is_whole() {
  local old=$scratch/interrupted file arch
  local files=("$packages/mirvane-$version-windows.zip" "${installers[@]}")
  rm -rf "$old" && mkdir -p "$old" "$packages" &&
    truncate -s 0 build/windows-x64/tools/tovrel.exe &&
    truncate -s 100K build/windows-x86/module/Mirvane.dll || return 1
  for file in "${files[@]}"; do
    echo "half written" >"$file" && ln -f "$file" "$old/${file##*/}" || return 1
  done
  MIRVANE_SIGNING_CERTIFICATE=$certificate MIRVANE_SIGNING_PASSWORD=$password \
    scripts/make-windows-release.sh >"$scratch/interrupted.log" 2>&1 || {
    tail -n 20 "$scratch/interrupted.log"
    return 1
  }
  for arch in x64 x86; do
    binary_holds "build/windows-$arch/module/Mirvane.dll" $arch module/mirvane.def &&
      binary_holds "build/windows-$arch/tools/tovrel.exe" $arch || return 1
  done
  for file in "${files[@]}"; do
    [[ $(cat "$old/${file##*/}") == "half written" ]] && ! cmp -s "$file" "$old/${file##*/}" || {
      echo "    $file was written into, not replaced"
      return 1
    }
  done
  [[ ! -e $packages/.partial ]] || {
    echo "    the release left $packages/.partial"
    return 1
  }
  signed_by_the_authority "${installers[@]}"
}

# The release cut short while CPack writes the .zip: a cpack first on PATH
# writes half of one where cpack writes it (into the folder of -B, or else
# into build/packages, the preset's) and kills the release. The .zip of the
# release before stays in build/packages as it was.
release_cut_short_while_packing_keeps_the_zip() {
  local folder=$scratch/cut-packing zip=$packages/mirvane-$version-windows.zip status
  rm -rf "$folder" && mkdir -p "$folder" "$packages" && echo "the release before" >"$zip" || return 1
  cat >"$folder/cpack" <<EOF || return 1
#!/bin/bash
folder='$repository/$packages'
while ((\$#)); do [[ \$1 == -B ]] && folder=\$2; shift; done
echo "half a zip" >"\$folder/${zip##*/}"
kill -KILL \$PPID
EOF
  chmod +x "$folder/cpack" || return 1
  env -u MIRVANE_SIGNING_CERTIFICATE PATH="$folder:$PATH" scripts/make-windows-release.sh \
    >"$scratch/cut-packing.log" 2>&1
  status=$?
  [[ $status -eq 137 ]] || {
    tail -n 20 "$scratch/cut-packing.log"
    echo "    the release was not cut short while packing (exit $status)"
    return 1
  }
  [[ $(cat "$zip") == "the release before" ]] || {
    echo "    $zip is what the release cut short left: $(head -c 40 "$zip")"
    return 1
  }
}

"$@"
