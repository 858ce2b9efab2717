# SPDX-License-Identifier: MIT
# What the Windows binaries that ship have in common: the linker keeps only
# what the exports and the entry point reach, which drops most of the static
# C++ run time, and Release builds carry no symbols.
function(mirvane_lean_windows_binary target)
  target_link_options(${target} PRIVATE -Wl,--gc-sections $<$<CONFIG:Release,MinSizeRel>:-s>)
endfunction()

# The resources of a binary that ships: the version resource, with every field
# that Windows' file properties show, and MANIFEST or TYPELIB (or both)
# embedded as resource 1 of its type: a program's own manifest, and where
# Windows looks when it probes a DLL for a private assembly; the type library
# that LoadTypeLibEx finds in the DLL. FILE_NAME is the binary's file name,
# FILE_TYPE VFT_DLL or VFT_APP.
function(mirvane_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 MIRVANE_RC ""
    "FILE_NAME;FILE_TYPE;DESCRIPTION;MANIFEST;TYPELIB" "")
  cmake_path(GET MIRVANE_RC_FILE_NAME STEM MIRVANE_RC_INTERNAL_NAME)
  set(MIRVANE_RC_RESOURCES "")
  set(embedded)
  if(MIRVANE_RC_MANIFEST)
    string(APPEND MIRVANE_RC_RESOURCES "1 RT_MANIFEST \"${MIRVANE_RC_MANIFEST}\"\n")
    list(APPEND embedded ${MIRVANE_RC_MANIFEST})
  endif()
  if(MIRVANE_RC_TYPELIB)
    string(APPEND MIRVANE_RC_RESOURCES "1 TYPELIB \"${MIRVANE_RC_TYPELIB}\"\n")
    list(APPEND embedded ${MIRVANE_RC_TYPELIB})
  endif()
  set(resources ${CMAKE_CURRENT_BINARY_DIR}/${MIRVANE_RC_INTERNAL_NAME}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/resources.rc.in ${resources} @ONLY)
  set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS "${embedded}")
  target_sources(${target} PRIVATE ${resources})
endfunction()

# Installs a text file of the Windows release as Windows text, with CRLF line
# ends, in the Documentation component: DESTINATION is its folder there, NAME
# its file name (by default the source's). The copy is made when CMake runs,
# and again whenever the source changes.
function(mirvane_install_windows_text source)
  cmake_parse_arguments(PARSE_ARGV 1 MIRVANE_TEXT "" "DESTINATION;NAME" "")
  cmake_path(ABSOLUTE_PATH source)
  cmake_path(GET source FILENAME name)
  if(MIRVANE_TEXT_NAME)
    set(name ${MIRVANE_TEXT_NAME})
  endif()
  set(copy ${PROJECT_BINARY_DIR}/windows-text/${MIRVANE_TEXT_DESTINATION}/${name})
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  set(written "")
  if(EXISTS ${copy})
    file(READ ${copy} written)
  endif()
  if(NOT text STREQUAL written)
    file(WRITE ${copy} "${text}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  install(FILES ${copy} DESTINATION ${MIRVANE_TEXT_DESTINATION} COMPONENT Documentation)
endfunction()
