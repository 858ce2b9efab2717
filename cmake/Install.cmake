# SPDX-License-Identifier: MIT
# What lets another build find the installed library: the CMake package
# (find_package(Mirvane 1.0) and the target Mirvane::mirvane) and the
# pkg-config file mirvane.pc; and the license, the notes and the language
# reference beside them. Every path in them is relative to the place they are
# installed in, so that the tree can move (a package, an unpacked archive,
# DESTDIR).
include(CMakePackageConfigHelpers)

set(MIRVANE_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Mirvane)
install(EXPORT MirvaneTargets NAMESPACE Mirvane:: DESTINATION ${MIRVANE_CMAKE_PACKAGE_DIR}
  COMPONENT Package)
configure_package_config_file(cmake/MirvaneConfig.cmake.in
  ${PROJECT_BINARY_DIR}/MirvaneConfig.cmake INSTALL_DESTINATION ${MIRVANE_CMAKE_PACKAGE_DIR})
# 1.x serves whoever asks for 1.0 or a later 1.y; 2.0 will not.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/MirvaneConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/MirvaneConfig.cmake
  ${PROJECT_BINARY_DIR}/MirvaneConfigVersion.cmake
  DESTINATION ${MIRVANE_CMAKE_PACKAGE_DIR} COMPONENT Package)

# pkg-config finds the file in <libdir>/pkgconfig; the other folders are
# written from there (${pcfiledir}).
set(MIRVANE_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH MIRVANE_PKGCONFIG_TO_PREFIX
  ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" MIRVANE_PKGCONFIG_TO_PREFIX "${MIRVANE_PKGCONFIG_TO_PREFIX}")
# -lmirvane, or on Windows -lMirvane for the import library libMirvane.dll.a.
# libmirvane.a also needs its loader stand-in taken and the C++ run time that
# the C compiler does not link.
get_target_property(MIRVANE_LINK_NAME mirvane OUTPUT_NAME)
if(NOT MIRVANE_LINK_NAME)
  set(MIRVANE_LINK_NAME mirvane)
endif()
set(MIRVANE_PKGCONFIG_LIBS "-l${MIRVANE_LINK_NAME}")
if(NOT MIRVANE_SHARED_LIBRARY)
  set(MIRVANE_CXX_RUN_TIME ${CMAKE_CXX_IMPLICIT_LINK_LIBRARIES})
  list(REMOVE_ITEM MIRVANE_CXX_RUN_TIME ${CMAKE_C_IMPLICIT_LINK_LIBRARIES})
  list(REMOVE_DUPLICATES MIRVANE_CXX_RUN_TIME)
  list(TRANSFORM MIRVANE_CXX_RUN_TIME PREPEND -l)
  list(JOIN MIRVANE_CXX_RUN_TIME " " MIRVANE_CXX_RUN_TIME)
  set(MIRVANE_PKGCONFIG_LIBS
    "-Wl,--undefined=MirvaneModuleAnchor ${MIRVANE_PKGCONFIG_LIBS} ${MIRVANE_CXX_RUN_TIME}")
  if(CMAKE_DL_LIBS)
    string(APPEND MIRVANE_PKGCONFIG_LIBS " -l${CMAKE_DL_LIBS}")
  endif()
endif()
configure_file(cmake/mirvane.pc.in ${PROJECT_BINARY_DIR}/mirvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/mirvane.pc DESTINATION ${MIRVANE_PKGCONFIG_DIR}
  COMPONENT Package)

if(WIN32)
  # The Windows release's notes and the documents that its users need, as
  # Windows text.
  mirvane_install_windows_text(cmake/release/README-windows.txt
    DESTINATION ${MIRVANE_DOC_DESTINATION} NAME README.txt)
  foreach(document LICENSE CHANGELOG.md docs/language.md docs/windows.md docs/clients.md)
    mirvane_install_windows_text(${document} DESTINATION ${MIRVANE_DOC_DESTINATION})
  endforeach()
  # The CMake package of the release archive, which serves both of its
  # architectures from cmake/ at its top. It fits that layout only, so a plain
  # install leaves it out.
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/archive/MirvaneConfigVersion.cmake
    COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
  install(FILES cmake/release/MirvaneConfig.cmake
    ${PROJECT_BINARY_DIR}/archive/MirvaneConfigVersion.cmake
    DESTINATION cmake COMPONENT ArchivePackage EXCLUDE_FROM_ALL)
else()
  # Debian's packages carry the license and the changelog in their own form,
  # each in its own folder.
  if(NOT MIRVANE_DEBIAN_PACKAGES)
    install(FILES LICENSE CHANGELOG.md DESTINATION ${MIRVANE_DOC_DESTINATION}
      COMPONENT Documentation)
  endif()
  install(FILES docs/language.md DESTINATION ${MIRVANE_DOC_DESTINATION} COMPONENT Documentation)
endif()
