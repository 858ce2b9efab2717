# SPDX-License-Identifier: MIT
# The tree of the preset PRESET configured (which changes nothing in a tree
# that is up to date) and built: the targets TARGETS, separated by commas, or
# all. Run from the source folder, as cmake -P, by the fixtures of
# mirvane_add_preset_build (cmake/Testing.cmake). The build runs
# CMAKE_BUILD_PARALLEL_LEVEL jobs, or one for each core.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/RunCommand.cmake)

run(${CMAKE_COMMAND} --preset ${PRESET})
set(options)
if(NOT DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  list(APPEND options --parallel ${cores})
endif()
if(TARGETS)
  string(REPLACE "," ";" TARGETS "${TARGETS}")
  list(APPEND options --target ${TARGETS})
endif()
run(${CMAKE_COMMAND} --build --preset ${PRESET} ${options})
