# SPDX-License-Identifier: MIT
# What the Windows binaries that ship have in common: the linker keeps only
# what the exports and the entry point reach, which drops most of the static
# C++ run time, and Release builds carry no symbols.
function(mirvane_lean_windows_binary target)
  target_link_options(${target} PRIVATE -Wl,--gc-sections $<$<CONFIG:Release,MinSizeRel>:-s>)
endfunction()

# The resources of a binary that ships: the version resource, with every field
# that Windows' file properties show, and MANIFEST embedded as resource 1.
# FILE_NAME is the binary's file name, FILE_TYPE VFT_DLL or VFT_APP.
function(mirvane_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 MIRVANE_RC "" "FILE_NAME;FILE_TYPE;DESCRIPTION;MANIFEST" "")
  cmake_path(GET MIRVANE_RC_FILE_NAME STEM MIRVANE_RC_INTERNAL_NAME)
  set(resources ${CMAKE_CURRENT_BINARY_DIR}/${MIRVANE_RC_INTERNAL_NAME}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/resources.rc.in ${resources} @ONLY)
  set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS ${MIRVANE_RC_MANIFEST})
  target_sources(${target} PRIVATE ${resources})
endfunction()
