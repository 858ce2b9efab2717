# SPDX-License-Identifier: MIT
# The CMake package of Mirvane's Windows release archive. With the archive's
# folder in CMAKE_PREFIX_PATH (or Mirvane_DIR set to its cmake folder),
#
#   find_package(Mirvane 1.1 REQUIRED)
#   target_link_libraries(app PRIVATE Mirvane::mirvane)
#
# gives the headers, and the DLL of the consumer's architecture (x64 or x86, by
# CMAKE_SIZEOF_VOID_P) with the import library of its linker: Mirvane.lib for
# MSVC and clang-cl, libMirvane.dll.a for MinGW-w64.
get_filename_component(_mirvane_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(_mirvane_architecture x64)
elseif(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(_mirvane_architecture x86)
else()
  set(Mirvane_FOUND FALSE)
  set(Mirvane_NOT_FOUND_MESSAGE
    "the architecture is not known: enable C or C++ in project() before find_package(Mirvane)")
  return()
endif()

if(MSVC)
  set(_mirvane_import_library Mirvane.lib)
else()
  set(_mirvane_import_library libMirvane.dll.a)
endif()

if(NOT TARGET Mirvane::mirvane)
  add_library(Mirvane::mirvane SHARED IMPORTED)
  set_target_properties(Mirvane::mirvane PROPERTIES
    IMPORTED_LOCATION "${_mirvane_root}/${_mirvane_architecture}/bin/Mirvane.dll"
    IMPORTED_IMPLIB "${_mirvane_root}/${_mirvane_architecture}/lib/${_mirvane_import_library}"
    INTERFACE_INCLUDE_DIRECTORIES "${_mirvane_root}/include")
endif()

unset(_mirvane_root)
unset(_mirvane_architecture)
unset(_mirvane_import_library)
