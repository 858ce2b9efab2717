# SPDX-License-Identifier: MIT
# What scripts/make-debian-packages.sh makes Debian's packages of, from a build
# for /usr in the Debian layout (the preset debian): which install components
# each package holds, and in <build>/debian/ the control file, the
# machine-readable copyright, the shared library's shlibs, symbols and
# ldconfig trigger, and the Python package's maintainer scripts. The script writes the changelog from CHANGELOG.md.
set(MIRVANE_PACKAGE_MAINTAINER "The Mirvane authors <maintainers@mirvane.invalid>" CACHE STRING
  "The Maintainer of the Debian packages and of their changelog: a name and a mail address")

set(MIRVANE_DEBIAN_LIBRARY libmirvane${PROJECT_VERSION_MAJOR})
set(MIRVANE_DEBIAN_DIR ${PROJECT_BINARY_DIR}/debian)
file(WRITE ${MIRVANE_DEBIAN_DIR}/packages
  "${MIRVANE_DEBIAN_LIBRARY} Runtime Documentation\n"
  "libmirvane-dev Development Headers Package\n"
  "mirvane-tools Tools\n"
  "python3-mirvane Python\n")
configure_file(cmake/debian/control.in ${MIRVANE_DEBIAN_DIR}/control @ONLY)

# The copyright file in Debian's machine-readable form, from LICENSE: its
# paragraphs after the copyright line are the text of the license.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(FIND "${license}" "${MIRVANE_COPYRIGHT}\n\n" start)
string(LENGTH "${MIRVANE_COPYRIGHT}\n\n" length)
math(EXPR start "${start} + ${length}")
string(SUBSTRING "${license}" ${start} -1 license)
string(REGEX REPLACE "\n+$" "" license "${license}")
string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
string(REGEX REPLACE "\n" "\n " license "${license}")
string(REGEX REPLACE "^Copyright \\(c\\) " "" copyright_holders "${MIRVANE_COPYRIGHT}")
file(WRITE ${MIRVANE_DEBIAN_DIR}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: ${PROJECT_NAME}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${copyright_holders}\n"
  "License: Expat\n"
  "\n"
  "License: Expat\n"
  " ${license}\n")

# The library's symbols with the release that added each, from the version
# nodes of the export map: MIRVANE_1.1 came with 1.1.0. dpkg-shlibdeps gives
# a client the least version that has every symbol it uses.
set(library_dir ${MIRVANE_DEBIAN_DIR}/${MIRVANE_DEBIAN_LIBRARY})
file(READ ${PROJECT_SOURCE_DIR}/module/mirvane.map map)
string(REGEX REPLACE "/\\*([^*]|\\*[^/])*\\*/" "" map "${map}")
string(REPLACE ";" " " map "${map}")
string(REGEX MATCHALL "MIRVANE_[0-9]+\\.[0-9]+ *{[^}]*}" nodes "${map}")
set(symbols "libmirvane.so.${PROJECT_VERSION_MAJOR} ${MIRVANE_DEBIAN_LIBRARY} #MINVER#\n"
  "* Build-Depends-Package: libmirvane-dev\n")
foreach(node IN LISTS nodes)
  string(REGEX MATCH "^MIRVANE_([0-9]+\\.[0-9]+)" name "${node}")
  set(release ${CMAKE_MATCH_1}.0)
  string(REGEX REPLACE "^.*global:([^}]*)}$" "\\1" globals "${node}")
  string(REGEX REPLACE "local:.*$" "" globals "${globals}")
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" globals "${globals}")
  list(APPEND symbols " ${name}@${name} ${release}\n")
  foreach(symbol IN LISTS globals)
    list(APPEND symbols " ${symbol}@${name} ${release}\n")
  endforeach()
endforeach()
list(JOIN symbols "" symbols)
file(WRITE ${library_dir}/symbols "${symbols}")
file(WRITE ${library_dir}/shlibs
  "libmirvane ${PROJECT_VERSION_MAJOR} ${MIRVANE_DEBIAN_LIBRARY} (>= ${PROJECT_VERSION})\n")
file(WRITE ${library_dir}/triggers "activate-noawait ldconfig\n")

# The Python package's maintainer scripts, which compile its modules and
# take them back.
file(COPY cmake/debian/python3-mirvane/ DESTINATION ${MIRVANE_DEBIAN_DIR}/python3-mirvane)
