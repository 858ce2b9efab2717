# SPDX-License-Identifier: MIT
# Configures the consumer project in CONSUMER_SOURCE with Mirvane taken in by
# USE (add_subdirectory or FetchContent), builds it and runs its program,
# which must print EXPECTED. GoogleTest, Google Benchmark and muparser are
# made impossible to find.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed:\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${CONSUMER_BINARY})
run(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${CONSUMER_BINARY} -G ${GENERATOR}
  -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  -DMIRVANE_USE=${USE} -DMIRVANE_SOURCE_DIR=${MIRVANE_SOURCE}
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_muparser=ON)
run(${CMAKE_COMMAND} --build ${CONSUMER_BINARY} --parallel 4)
run(${CONSUMER_BINARY}/consumer)
string(STRIP "${output}" output)
if(NOT output STREQUAL EXPECTED)
  message(FATAL_ERROR "the consumer printed '${output}', expected '${EXPECTED}'")
endif()
message(STATUS "${USE}: the consumer printed '${output}'")
