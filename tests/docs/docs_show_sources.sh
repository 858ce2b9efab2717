#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The documents show the repository's files as they are, each check a CTest
# test (tests/docs/CMakeLists.txt): the language section of README.md is
# docs/language.md below its title line and the blank line after it; each
# code block that follows a line <!-- FILE --> in README.md or docs/*.md is
# the file FILE, or, for a file that the build makes from FILE.in, what the
# build makes of it.
#
#   tests/docs/docs_show_sources.sh SOURCE_DIR readme_holds_the_language_reference
#   tests/docs/docs_show_sources.sh SOURCE_DIR shows_the_file DOCUMENT FILE
#
# Exits non-zero when the document differs from its source.
set -uo pipefail
[[ $# -ge 2 ]] || {
  echo "usage: $0 SOURCE_DIR CHECK [ARGUMENT...]" >&2
  exit 2
}
cd "$1" || exit 2
shift

version=$(sed -n 's/^project(Mirvane VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
IFS=. read -r major minor patch <<<"$version"

readme_language() {
  awk '$0 == "<!-- end docs/language.md -->" { exit }
    inside { print }
    $0 == "<!-- begin docs/language.md -->" { inside = 1 }' README.md
}

readme_holds_the_language_reference() {
  diff <(readme_language) <(tail -n +3 docs/language.md)
}

# The code block after <!-- FILE --> in a document.
shown_block() {
  awk -v marker="<!-- $2 -->" '
    $0 == marker { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }' "$1"
}

# A file of the repository, or the one the build configures from FILE.in.
source_of() {
  if [[ -f $1 ]]; then
    cat "$1"
  elif [[ -f $1.in ]]; then
    sed -e "s/@PROJECT_VERSION_MAJOR@/$major/g" -e "s/@PROJECT_VERSION_MINOR@/$minor/g" \
      -e "s/@PROJECT_VERSION_PATCH@/$patch/g" -e "s/@PROJECT_VERSION@/$version/g" "$1.in"
  else
    echo "    no file $1 in the repository"
    return 1
  fi
}

shows_the_file() {
  local expected
  expected=$(source_of "$2") || {
    echo "$expected"
    return 1
  }
  diff <(shown_block "$1" "$2") <(printf '%s\n' "$expected")
}

"$@"
