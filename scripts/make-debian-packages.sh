#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes Debian's packages of Mirvane in build/packages/: libmirvane1 (the
# shared library), libmirvane-dev (headers, link, CMake package, mirvane.pc),
# mirvane-tools (tovrel) and python3-mirvane (the Python package, which loads
# the library of libmirvane1). Builds the preset debian with Debian's build
# flags, installs each package's components into a folder of its own, adds
# what Debian's packages carry (copyright, compressed changelog and manual
# pages; the library's symbols, shlibs and ldconfig trigger; the Python
# package's maintainer scripts) and builds each .deb with dpkg-deb, its
# dependencies found by dpkg-shlibdeps.
#
#   scripts/make-debian-packages.sh [CMAKE_OPTION]...
#
# The options go to the configure step, for example
# -DMIRVANE_PACKAGE_MAINTAINER="Name <address>". Installs what it needs when
# it is missing (scripts/system-packages.sh): cmake, make and g++, dpkg-dev
# and file; nothing of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
source scripts/system-packages.sh

install_missing "${native_build_packages[@]}" dpkg-dev file >&2

build=build/debian
packages=build/packages
stage=$build/stage
metadata=$build/debian
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

# Debian's hardening flags, with the preprocessor's among the compilers'.
cppflags=$(dpkg-buildflags --get CPPFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake --preset debian \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
  "$@" >/dev/null
cmake --build --preset debian >/dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
maintainer=$(sed -n 's/^Maintainer: //p' "$metadata/control")

# debian/changelog from CHANGELOG.md: an entry for each release, newest first,
# with its items as bullets and its prose as paragraphs, wrapped to 80
# columns. What is not yet released belongs to this version and is dated by
# SOURCE_DATE_EPOCH, or now.
debian_changelog() {
  local now
  now=$(date -R -u ${SOURCE_DATE_EPOCH:+-d "@$SOURCE_DATE_EPOCH"})
  awk -v version="$version" -v maintainer="$maintainer" -v now="$now" '
    function wrap(text, first, rest,    words, count, i, line) {
      count = split(text, words, " ")
      line = first words[1]
      for (i = 2; i <= count; i++) {
        if (length(line) + 1 + length(words[i]) > 80) {
          print line
          line = rest words[i]
        } else {
          line = line " " words[i]
        }
      }
      print line
    }
    # An entry is written from its first paragraph on: a release without
    # any, such as an empty Unreleased, has none.
    function flush() {
      if (paragraph == "") return
      if (!begun) {
        printf "mirvane (%s) unstable; urgency=medium\n", release
        begun = 1
      }
      if (kind == "prose" || previous == "prose") print ""
      if (kind == "item") wrap(paragraph, "  * ", "    "); else wrap(paragraph, "  ", "  ")
      previous = kind
      paragraph = ""
    }
    function close_entry() {
      flush()
      if (begun) printf "\n -- %s  %s\n\n", maintainer, date
      begun = 0
    }
    /^## \[/ {
      close_entry()
      match($0, /\[[^]]*\]/)
      release = substr($0, RSTART + 1, RLENGTH - 2)
      if (release == "Unreleased") {
        release = version
        date = now
      } else {
        match($0, /[0-9]+-[0-9]+-[0-9]+/)
        command = "date -R -u -d " substr($0, RSTART, RLENGTH)
        command | getline date
        close(command)
      }
      previous = "prose"
      next
    }
    release == "" || /^### / { next }
    /^$/ { flush(); next }
    /^- / { flush(); kind = "item"; paragraph = substr($0, 3); next }
    paragraph != "" { sub(/^ +/, ""); paragraph = paragraph " " $0; next }
    { kind = "prose"; paragraph = $0 }
    END { close_entry() }
  ' CHANGELOG.md
}

# Each package's components, installed into a folder of its own, with its
# copyright, its changelog and its control files.
rm -rf "$stage"
mkdir -p "$stage/debian" "$packages"
cp "$metadata/control" "$stage/debian/control"
debian_changelog >"$stage/debian/changelog"
names=()
while read -r name components; do
  names+=("$name")
  root=$stage/debian/$name
  for component in $components; do
    DESTDIR=$root cmake --install "$build" --component "$component" --strip >/dev/null
  done
  if [[ -d $root/usr/share/man ]]; then
    find "$root/usr/share/man" -type f -exec gzip -9n {} +
  fi
  install -D -m 644 "$metadata/copyright" "$root/usr/share/doc/$name/copyright"
  gzip -9n <"$stage/debian/changelog" >"$root/usr/share/doc/$name/changelog.gz"
  chmod 644 "$root/usr/share/doc/$name/changelog.gz"
  mkdir -p "$root/DEBIAN"
  if [[ -d $metadata/$name ]]; then
    install -m 644 "$metadata/$name"/* "$root/DEBIAN/"
    for script in preinst postinst prerm postrm; do
      if [[ -f $root/DEBIAN/$script ]]; then chmod 755 "$root/DEBIAN/$script"; fi
    done
  fi
done <"$metadata/packages"

# Then the dependencies of each package's binaries, which may lie in another
# of the packages (tovrel links libmirvane.so.1), the control file, the
# checksums, and the package.
library_folders=()
for name in "${names[@]}"; do
  library_folders+=("-ldebian/$name/usr/lib/$multiarch")
done
for name in "${names[@]}"; do
  root=debian/$name
  mapfile -t binaries < <(cd "$stage" && find "$root" -path "$root/DEBIAN" -prune -o -type f \
    -exec file -N {} + | sed -n 's/^\([^:]*\): *ELF .*/\1/p')
  if ((${#binaries[@]})); then
    # As Debian strips: without the compilers' notes either.
    (cd "$stage" && strip --remove-section=.comment --remove-section=.note "${binaries[@]}")
    (cd "$stage" && dpkg-shlibdeps -T"debian/$name.substvars" "${library_folders[@]}" "${binaries[@]}")
  fi
  (cd "$stage" && dpkg-gencontrol -p"$name" -T"debian/$name.substvars" -P"$root")
  (cd "$stage/$root" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | LC_ALL=C sort -z |
    xargs -0 md5sum) >"$stage/$root/DEBIAN/md5sums"
  chmod 644 "$stage/$root/DEBIAN/md5sums"
  dpkg-deb --root-owner-group --build "$stage/$root" "$packages/" >/dev/null
  echo "$packages/${name}_${version}_$(sed -n 's/^Architecture: //p' "$stage/$root/DEBIAN/control").deb"
done
