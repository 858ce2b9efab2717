# SPDX-License-Identifier: MIT
# Configures the consumer project in CONSUMER_SOURCE with Mirvane taken in by
# USE (add_subdirectory or FetchContent), builds it and runs its program,
# which must print EXPECTED. GoogleTest, Google Benchmark and muparser are
# made impossible to find. BUILD_SHARED_LIBS and MIRVANE_SHARED, when given,
# are handed on, and LIBRARY (shared or static) is what Mirvane must then be;
# LANGUAGES and VERSION, when given, are the consumer's own.
# With INSTALL, the consumer asks Mirvane for its install rules and installs
# into a prefix of its own, whose program must print EXPECTED, a shared
# Mirvane lying beside it and a static one linked into it.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed:\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

function(expect_printed program)
  run(${program})
  string(STRIP "${output}" output)
  if(NOT output STREQUAL EXPECTED)
    message(FATAL_ERROR "${program} printed '${output}', expected '${EXPECTED}'")
  endif()
  message(STATUS "${program} printed '${output}'")
endfunction()

# The shared objects that program needs, by name.
function(needed program out)
  run(readelf --dynamic ${program})
  string(REGEX MATCHALL "Shared library: \\[[^]]*\\]" needed "${output}")
  set(${out} "${needed}" PARENT_SCOPE)
endfunction()

set(options)
foreach(variable IN ITEMS BUILD_SHARED_LIBS MIRVANE_SHARED)
  if(DEFINED ${variable})
    list(APPEND options -D${variable}=${${variable}})
  endif()
endforeach()
foreach(variable IN ITEMS LANGUAGES VERSION)
  if(DEFINED ${variable})
    list(APPEND options -DCONSUMER_${variable}=${${variable}})
  endif()
endforeach()
if(INSTALL)
  set(prefix ${CONSUMER_BINARY}-prefix)
  file(REMOVE_RECURSE ${prefix})
  list(APPEND options -DMIRVANE_INSTALL=ON -DCMAKE_INSTALL_PREFIX=${prefix})
endif()

file(REMOVE_RECURSE ${CONSUMER_BINARY})
run(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${CONSUMER_BINARY} -G ${GENERATOR}
  -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  -DMIRVANE_USE=${USE} -DMIRVANE_SOURCE_DIR=${MIRVANE_SOURCE}
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_muparser=ON
  ${options})
run(${CMAKE_COMMAND} --build ${CONSUMER_BINARY} --parallel 4)
expect_printed(${CONSUMER_BINARY}/consumer)

if(NOT INSTALL)
  return()
endif()
run(${CMAKE_COMMAND} --install ${CONSUMER_BINARY})
set(program ${prefix}/bin/consumer)
expect_printed(${program})
needed(${program} needed)
file(GLOB shared_objects ${prefix}/lib/libmirvane.so*)
file(GLOB archives ${prefix}/lib/libmirvane.a)
if(LIBRARY STREQUAL "shared")
  if(NOT needed MATCHES "libmirvane\\.so\\.1" OR NOT EXISTS ${prefix}/lib/libmirvane.so.1 OR archives)
    message(FATAL_ERROR "shared: the program needs [${needed}]; installed: ${shared_objects} ${archives}")
  endif()
else()
  # The loader stand-in came with the library, though nothing calls it.
  run(nm -C ${program})
  if(needed MATCHES "mirvane" OR shared_objects OR NOT archives
     OR NOT output MATCHES "AnnounceProcessAttach")
    message(FATAL_ERROR "static: the program needs [${needed}]; installed: ${shared_objects} ${archives}")
  endif()
endif()
message(STATUS "${LIBRARY}: installed into ${prefix} and run from there")
