# SPDX-License-Identifier: MIT
# The expected file lists of tests/release/, to be sourced by the checks of
# the install and of the release: version and major, the project's version and
# its first number, and
#
#   expected_list LIST        the list with the version put in
#   ... | same_list LIST      the files read, sorted, against it (differences shown)
repository=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
version=$(sed -n 's/^project(Mirvane VERSION \([0-9.]*\) .*/\1/p' "$repository/CMakeLists.txt")
major=${version%%.*}
readonly repository version major

expected_list() {
  grep -v "^#" "$repository/tests/release/$1" | sed -e "s/@VERSION@/$version/g" -e "s/@MAJOR@/$major/g"
}

same_list() {
  diff <(expected_list "$1") <(LC_ALL=C sort)
}
