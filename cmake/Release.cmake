# SPDX-License-Identifier: MIT
# The release archives, made by CPack from the install rules (cpack --preset
# linux, cpack --preset windows). Their binaries are stripped: the Windows
# ones when they are linked (WindowsRelease.cmake), for stripping them again
# here would drop the signatures that scripts/make-windows-release.sh gives
# them before they are packed.
#
# Linux: a .tar.gz of the install tree. Debian's packages, which need a build
# for /usr in Debian's layout, come from scripts/make-debian-packages.sh.
#
# Windows: one .zip with both architectures. The x64 build packs its own
# binaries under x64/ and those of the x86 build folder MIRVANE_ZIP_X86_BUILD
# under x86/; the headers, the IDL and the notes, the same for both, lie at the
# top.
set(CPACK_PACKAGE_NAME mirvane)
set(CPACK_PACKAGE_VENDOR "${MIRVANE_VENDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_SOURCE_GENERATOR "")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows)
  set(MIRVANE_ZIP_X86_BUILD "" CACHE PATH
    "In an x64 build: the x86 build folder whose binaries the release zip holds beside its own")
  set(MIRVANE_ZIP_BINARIES Runtime Development Tools)
  set(MIRVANE_ZIP_SHARED Headers Documentation ArchivePackage)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(MIRVANE_ZIP_FOLDER x64)
  else()
    set(MIRVANE_ZIP_FOLDER x86)
  endif()
  set(CPACK_INSTALL_CMAKE_PROJECTS)
  foreach(component IN LISTS MIRVANE_ZIP_BINARIES)
    list(APPEND CPACK_INSTALL_CMAKE_PROJECTS
      "${PROJECT_BINARY_DIR}" Mirvane ${component} /${MIRVANE_ZIP_FOLDER})
    if(MIRVANE_ZIP_X86_BUILD)
      list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${MIRVANE_ZIP_X86_BUILD}" Mirvane ${component} /x86)
    endif()
  endforeach()
  foreach(component IN LISTS MIRVANE_ZIP_SHARED)
    list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR}" Mirvane ${component} /)
  endforeach()
else()
  set(CPACK_STRIP_FILES ON)
  set(CPACK_GENERATOR TGZ)
endif()

include(CPack)
