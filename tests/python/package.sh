#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The builds of the Python package for its tests, each in a work folder of
# the build tree, with the Python that has build, venv, pytest and mypy:
#
#   package.sh wheel PYTHON SOURCE BUILD WORK
#       the wheel of BUILD's library (MIRVANE_BUILD), in WORK/dist: of
#       whatever platform BUILD's library is made for
#   package.sh installed PYTHON SOURCE BUILD WORK
#       that wheel, installed with pip from nothing but itself into a fresh
#       virtual environment, WORK/venv
#   package.sh typed PYTHON SOURCE BUILD WORK
#       mypy --strict on the package installed in WORK/venv, as Python 3.8
#       reads it, for Linux and for Windows
#   package.sh sdist PYTHON SOURCE BUILD WORK
#       a source distribution, and the wheel that it builds with CMake: its
#       files and tag, and its library loaded and evaluating
#
# Exits non-zero, with what failed, when a step fails.
set -euo pipefail
[[ $# -eq 5 ]] || {
  echo "usage: $0 wheel|installed|typed|sdist PYTHON SOURCE BUILD WORK" >&2
  exit 2
}
mode=$1 python=$2 source=$3 build=$4 work=$5
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# The package's sources without what earlier builds left in them, beside
# links to the rest of the project, so that setup.py finds the project's tree
# above them and every build writes into the copy alone.
copy_sources() {
  rm -rf "$work"
  mkdir -p "$work/source/python"
  cp -r "$source/python/." "$work/source/python/"
  (cd "$work/source/python" && rm -rf build dist ./*.egg-info &&
    find . -name __pycache__ -prune -exec rm -rf {} +)
  local entry
  for entry in "$source"/*; do
    case ${entry##*/} in python | build) ;; *) ln -s "$entry" "$work/source/${entry##*/}" ;; esac
  done
}

# Runs a build step with its output in a log, shown when it fails.
logged() {
  local log=$work/$1.log
  shift
  "$@" >"$log" 2>&1 || {
    tail -n 40 "$log"
    echo "FAIL: $*" >&2
    return 1
  }
}

# The one wheel in WORK/dist.
the_wheel() {
  local wheels=("$work"/dist/*.whl)
  [[ ${#wheels[@]} -eq 1 && -f ${wheels[0]} ]] || {
    echo "FAIL: not one wheel in $work/dist: ${wheels[*]}" >&2
    return 1
  }
  echo "${wheels[0]}"
}

case $mode in
  wheel | installed)
    copy_sources
    logged wheel env MIRVANE_BUILD="$build" "$python" -m build --wheel --no-isolation \
      --outdir "$work/dist" "$work/source/python"
    if [[ $mode == wheel ]]; then
      echo "built $(basename "$(the_wheel)")"
      exit
    fi
    # Debian's pytest and mypy serve the environment from outside it.
    logged venv "$python" -m venv --system-site-packages "$work/venv"
    logged pip "$work/venv/bin/python" -m pip install --no-index --disable-pip-version-check \
      "$(the_wheel)"
    echo "installed $(basename "$(the_wheel)") into $work/venv"
    ;;
  typed)
    package=$("$work/venv/bin/python" -c 'import mirvane, os; print(os.path.dirname(mirvane.__file__))')
    for platform in linux win32; do
      "$python" -m mypy --strict --python-version 3.8 --platform "$platform" --no-incremental \
        --cache-dir=/dev/null "$package"
    done
    ;;
  sdist)
    copy_sources
    # With neither --sdist nor --wheel, build makes the sdist, then the wheel
    # from the sdist unpacked.
    logged build env -u MIRVANE_BUILD "$python" -m build --no-isolation --outdir "$work/dist" \
      "$work/source/python"
    wheel=$(the_wheel)
    [[ $(basename "$wheel") == "mirvane-$version-py3-none-linux_x86_64.whl" ]] || {
      echo "FAIL: the wheel is $(basename "$wheel")" >&2
      exit 1
    }
    diff <(grep -v '^#' "$source/tests/release/python-wheel.txt" |
      sed -e "s/@VERSION@/$version/g" -e "s/@LIBRARY@/libmirvane.so.1/g" | LC_ALL=C sort) \
      <("$python" -m zipfile -l "$wheel" | tail -n +2 | cut -d' ' -f1 | LC_ALL=C sort)
    mkdir -p "$work/unpacked"
    "$python" -m zipfile -e "$wheel" "$work/unpacked"
    # Its own library, compiled from the sdist, and no other.
    (cd "$work" && PYTHONPATH=$work/unpacked "$python" -c '
import mirvane, sys
assert mirvane.evaluate("2*(3+4)") == 14.0 and mirvane.library_version() == sys.argv[2]
with open("/proc/self/maps") as maps:
    loaded = {line.split()[-1] for line in maps if "libmirvane" in line}
assert loaded == {sys.argv[1] + "/mirvane/libmirvane.so.1"}, loaded
' "$work/unpacked" "$version")
    echo "the sdist built $(basename "$wheel"), whose library evaluates"
    ;;
  *)
    echo "usage: $0 wheel|installed|typed|sdist PYTHON SOURCE BUILD WORK" >&2
    exit 2
    ;;
esac
