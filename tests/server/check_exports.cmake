# SPDX-License-Identifier: MIT
# Fails unless the shared library LIBRARY defines exactly the dynamic symbols
# named in EXPECTED, a comma-separated list, each in the version node
# VERSION_NODE (name@@VERSION_NODE), beside the node's own symbol.
execute_process(
  COMMAND ${NM} --dynamic --defined-only --format=posix ${LIBRARY}
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(exported)
set(node_defined FALSE)
foreach(line IN LISTS lines)
  string(REGEX REPLACE " .*" "" symbol "${line}")
  if(symbol STREQUAL VERSION_NODE)
    set(node_defined TRUE)
  elseif(symbol MATCHES "^(.+)@@${VERSION_NODE}$")
    list(APPEND exported ${CMAKE_MATCH_1})
  else()
    message(FATAL_ERROR "${LIBRARY} exports ${symbol} outside the version node ${VERSION_NODE}")
  endif()
endforeach()
if(NOT node_defined)
  message(FATAL_ERROR "${LIBRARY} defines no version node ${VERSION_NODE}")
endif()
string(REPLACE "," ";" expected "${EXPECTED}")
list(SORT exported)
list(SORT expected)
if(NOT exported STREQUAL expected)
  message(FATAL_ERROR "${LIBRARY} exports [${exported}], expected [${expected}]")
endif()
message(STATUS "${LIBRARY} exports exactly, in ${VERSION_NODE}: ${exported}")
