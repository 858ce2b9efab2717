# SPDX-License-Identifier: MIT
# Fails unless the shared library LIBRARY defines exactly the dynamic symbols
# named in EXPECTED, a comma-separated list of name@NODE, each as the default
# version of its node (name@@NODE), and beside them the symbols of exactly
# those nodes.
cmake_minimum_required(VERSION 3.25)
execute_process(
  COMMAND ${NM} --dynamic --defined-only --format=posix ${LIBRARY}
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REPLACE "," ";" expected "${EXPECTED}")
set(expected_nodes)
foreach(export IN LISTS expected)
  string(REGEX REPLACE "^.*@" "" node "${export}")
  list(APPEND expected_nodes ${node})
endforeach()
list(REMOVE_DUPLICATES expected_nodes)

string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(exported)
set(nodes)
foreach(line IN LISTS lines)
  string(REGEX REPLACE " .*" "" symbol "${line}")
  if(symbol MATCHES "^(.+)@@(.+)$")
    list(APPEND exported "${CMAKE_MATCH_1}@${CMAKE_MATCH_2}")
  elseif(symbol IN_LIST expected_nodes)
    list(APPEND nodes ${symbol})
  else()
    message(FATAL_ERROR "${LIBRARY} exports ${symbol} outside the version nodes ${expected_nodes}")
  endif()
endforeach()
foreach(symbols IN ITEMS exported expected nodes expected_nodes)
  list(SORT ${symbols})
endforeach()
if(NOT nodes STREQUAL expected_nodes)
  message(FATAL_ERROR "${LIBRARY} defines the version nodes [${nodes}], expected [${expected_nodes}]")
endif()
if(NOT exported STREQUAL expected)
  message(FATAL_ERROR "${LIBRARY} exports [${exported}], expected [${expected}]")
endif()
message(STATUS "${LIBRARY} exports exactly: ${exported}")
