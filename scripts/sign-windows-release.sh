#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Signs Windows files in place with Authenticode (SHA-256) by osslsigncode:
# DLLs, programs and Windows Installer packages.
#
#   scripts/sign-windows-release.sh FILE...
#
# The releaser gives the certificate and its private key as a PKCS#12 file:
#   MIRVANE_SIGNING_CERTIFICATE  the .p12 (.pfx) file; unset or empty: the
#                                files stay unsigned, and this says so
#   MIRVANE_SIGNING_PASSWORD     its password (none when unset)
#   MIRVANE_TIMESTAMP_URL        optional: an RFC 3161 time-stamp server, so
#                                that the signature outlives the certificate
# The password reaches osslsigncode through a pipe, never on a command line,
# and is written nowhere. A file is replaced only by its signed copy: when
# signing fails, it stays as it was and the script exits non-zero.
set -euo pipefail

if [[ $# -eq 0 ]]; then
  echo "usage: $0 FILE..." >&2
  exit 2
fi

certificate=${MIRVANE_SIGNING_CERTIFICATE:-}
if [[ -z $certificate ]]; then
  echo "NOT SIGNED: MIRVANE_SIGNING_CERTIFICATE is not set; these files stay unsigned:"
  printf '  %s\n' "$@"
  exit 0
fi
if [[ ! -r $certificate ]]; then
  echo "$0: cannot read the certificate $certificate" >&2
  exit 1
fi
command -v osslsigncode >/dev/null || {
  echo "$0: osslsigncode is missing; see scripts/install-windows-toolchain.sh" >&2
  exit 1
}

timestamp=()
if [[ -n ${MIRVANE_TIMESTAMP_URL:-} ]]; then
  timestamp=(-ts "$MIRVANE_TIMESTAMP_URL")
fi

# osslsigncode writes the signed copy to a file that must not exist yet.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for file in "$@"; do
  [[ -f $file ]] || {
    echo "$0: $file is not a file" >&2
    exit 1
  }
  signed=$work/$(basename "$file")
  # printf is the shell's own: the password is on no process's command line.
  if ! printf '%s' "${MIRVANE_SIGNING_PASSWORD:-}" |
    osslsigncode sign -pkcs12 "$certificate" -readpass - -h sha256 -n Mirvane \
      "${timestamp[@]}" -in "$file" -out "$signed" >/dev/null; then
    rm -f "$signed"
    echo "$0: signing $file failed" >&2
    exit 1
  fi
  chmod --reference="$file" "$signed"
  cp "$signed" "$file"
  rm "$signed"
  echo "signed: $file"
done
