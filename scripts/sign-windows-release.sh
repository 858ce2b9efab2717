#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Signs Windows files with Authenticode (SHA-256) by osslsigncode: DLLs,
# programs and Windows Installer packages.
#
#   scripts/sign-windows-release.sh [--password-stdin] FILE...
#
# The releaser gives the certificate and its private key as a PKCS#12 file:
#   MIRVANE_SIGNING_CERTIFICATE  the .p12 (.pfx) file; unset or empty: the
#                                files are left unsigned, and this says so
#   MIRVANE_SIGNING_PASSWORD     its password; unset or empty: it has none
#   MIRVANE_TIMESTAMP_URL        optional: an RFC 3161 time-stamp server, so
#                                that the signature outlives the certificate
# With --password-stdin, the password is read from the standard input instead,
# as scripts/make-windows-release.sh gives it. It reaches osslsigncode through
# a pipe alone: it is on no command line, in no output, and in the environment
# of none of the programs that this script runs.
#
# A signature that a file already carries (an earlier release's, or a test's
# throwaway one) is removed first, so that each file ends with this run's
# signature or none. Each file is signed into a copy, and the certificates
# that the copy's signature carries are checked before the copy takes the
# file's place: one outside its dates of validity, or one whose extended key
# usage leaves out code signing, is refused, for osslsigncode signs with any.
# The copy takes the file's place by a rename, so that the file is whole at
# every moment, as it was or as signed; when signing fails, it stays as it was
# and the script exits non-zero.
#
# Installs osslsigncode and openssl when they are missing
# (scripts/system-packages.sh).
set -euo pipefail

password_stdin=false
if [[ ${1:-} == --password-stdin ]]; then
  password_stdin=true
  shift
fi
if [[ $# -eq 0 ]]; then
  echo "usage: $0 [--password-stdin] FILE..." >&2
  exit 2
fi
if $password_stdin; then
  IFS= read -r -d '' password || true
else
  password=${MIRVANE_SIGNING_PASSWORD:-}
fi
unset MIRVANE_SIGNING_PASSWORD

for file in "$@"; do
  [[ -f $file ]] || {
    echo "$0: $file is not a file" >&2
    exit 1
  }
done
source "$(dirname "$0")/system-packages.sh"
install_missing "${signing_packages[@]}" >&2
certificate=${MIRVANE_SIGNING_CERTIFICATE:-}
if [[ -n $certificate && ! -r $certificate ]]; then
  echo "$0: cannot read the certificate $certificate" >&2
  exit 1
fi

timestamp=()
if [[ -n ${MIRVANE_TIMESTAMP_URL:-} ]]; then
  timestamp=(-ts "$MIRVANE_TIMESTAMP_URL")
fi

# osslsigncode writes each copy to a file that must not exist yet.
work=$(mktemp -d)
partial=
trap 'rm -rf "$work" ${partial:+"$partial"}' EXIT

# The file without its signature, in the work folder; it fails for a file
# that has none.
remove_signature() {
  osslsigncode remove-signature -in "$1" -out "$2" >/dev/null 2>&1
}

sign() {
  local command=(osslsigncode sign -pkcs12 "$certificate" -h sha256 -n Mirvane
    "${timestamp[@]}" -in "$1" -out "$2")
  if [[ -z $password ]]; then
    "${command[@]}" >/dev/null
  else
    # printf is the shell's own: the password is on no process's command line.
    printf '%s' "$password" | "${command[@]}" -readpass - >/dev/null
  fi
}

# The certificates that the signature of FILE carries, each in a file of
# its own in FOLDER.
signature_certificates() {
  osslsigncode extract-signature -in "$1" -out "$2/signature" >/dev/null &&
    openssl pkcs7 -inform DER -in "$2/signature" -print_certs |
    awk -v folder="$2" '/^-----BEGIN CERTIFICATE-----$/ { n++ } n { print >(folder "/" n ".pem") }'
}

# Each certificate of the signature of FILE is within its dates of validity,
# and names code signing among the extended uses of its key, if it names any,
# as Windows asks of a code signature and its chain.
certificates_hold() {
  local folder=$work/certificates certificate subject start end usage now
  mkdir "$folder" && signature_certificates "$1" "$folder" && [[ -f $folder/1.pem ]] || {
    echo "$0: cannot read the certificates of the signature of $1" >&2
    return 1
  }
  now=$(date -u +%s)
  for certificate in "$folder"/*.pem; do
    subject=$(openssl x509 -in "$certificate" -noout -subject -nameopt RFC2253)
    subject=${subject#subject=}
    start=$(openssl x509 -in "$certificate" -noout -startdate)
    start=${start#notBefore=}
    end=$(openssl x509 -in "$certificate" -noout -enddate)
    end=${end#notAfter=}
    if (($(date -u -d "$start" +%s) > now || $(date -u -d "$end" +%s) < now)); then
      echo "$0: the certificate $subject is valid from $start to $end, not now" \
        "($(date -u '+%b %e %H:%M:%S %Y GMT')); nothing more is signed" >&2
      return 1
    fi
    usage=$(openssl x509 -in "$certificate" -noout -ext extendedKeyUsage 2>/dev/null)
    if [[ $usage == *"Extended Key Usage"* && $usage != *"Code Signing"* &&
      $usage != *"Any Extended Key Usage"* ]]; then
      echo "$0: the certificate $subject is not for code signing: its extended key usage is" \
        "$(sed 1d <<<"$usage" | xargs); nothing more is signed" >&2
      return 1
    fi
  done
}

# FILE replaced by COPY, copied beside it first and renamed, with FILE's mode.
replace() {
  partial=$1.partial
  cp "$2" "$partial" && chmod --reference="$1" "$partial" && mv -f "$partial" "$1"
}

for file in "$@"; do
  name=$(basename "$file")
  unsigned=$file
  if remove_signature "$file" "$work/unsigned-$name"; then
    unsigned=$work/unsigned-$name
  fi
  if [[ -z $certificate ]]; then
    finished=$unsigned
  else
    finished=$work/signed-$name
    sign "$unsigned" "$finished" || {
      echo "$0: signing $file failed" >&2
      exit 1
    }
    certificates_hold "$finished" || exit 1
  fi
  if [[ $finished != "$file" ]]; then
    replace "$file" "$finished"
  fi
  rm -rf "${work:?}"/*
  if [[ -n $certificate ]]; then
    echo "signed: $file"
  fi
done
if [[ -z $certificate ]]; then
  echo "NOT SIGNED: MIRVANE_SIGNING_CERTIFICATE is not set; these files are unsigned:"
  printf '  %s\n' "$@"
fi
