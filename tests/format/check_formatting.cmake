# SPDX-License-Identifier: MIT
# Fails when a C or C++ file in SOURCE (*.c, *.cpp, *.h) is not as CLANG_FORMAT
# would write it with the repository's .clang-format, or when CLANG_FORMAT is
# missing. In a git work tree the files are those that git tracks or would
# track (git ls-files, without what .gitignore leaves out); elsewhere, as in an
# unpacked source archive, every such file outside build/.
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format-14 is missing; scripts/install-build-deps.sh installs it")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../support/work_tree_files.cmake)
mirvane_work_tree_files("${GIT}" ${SOURCE} files *.c *.cpp *.h)
# Outside git, the walk leaves out build/ and hidden folders, and follows no
# symbolic link: a Wine prefix in build/ links to the root of the file system.
cmake_policy(SET CMP0009 NEW)
if(NOT DEFINED files)
  file(GLOB files RELATIVE ${SOURCE} ${SOURCE}/*.c ${SOURCE}/*.cpp ${SOURCE}/*.h)
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE} ${SOURCE}/*)
  list(FILTER folders EXCLUDE REGEX "^(build|\\..*)$")
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${SOURCE}/${folder} AND NOT IS_SYMLINK ${SOURCE}/${folder})
      file(GLOB_RECURSE found RELATIVE ${SOURCE} ${SOURCE}/${folder}/*.c ${SOURCE}/${folder}/*.cpp
           ${SOURCE}/${folder}/*.h)
      list(APPEND files ${found})
    endif()
  endforeach()
endif()
# A file that git lists but that was deleted from the work tree is not checked.
set(present)
foreach(file IN LISTS files)
  if(EXISTS ${SOURCE}/${file})
    list(APPEND present ${file})
  endif()
endforeach()
list(LENGTH present count)
if(count EQUAL 0)
  message(FATAL_ERROR "no C or C++ file found in ${SOURCE}")
endif()
execute_process(
  COMMAND ${CLANG_FORMAT} --dry-run --Werror --style=file ${present}
  WORKING_DIRECTORY ${SOURCE}
  ERROR_VARIABLE complaints
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  string(REGEX MATCHALL "[^\n:]+:[0-9]+:[0-9]+: error:" places "${complaints}")
  list(TRANSFORM places REPLACE ":[0-9]+:[0-9]+: error:$" "")
  list(REMOVE_DUPLICATES places)
  list(JOIN places "\n  " shown)
  message(FATAL_ERROR "Not as clang-format-14 -i would write them:\n  ${shown}\n${complaints}")
endif()
message(STATUS "${count} C and C++ files are formatted")
