# SPDX-License-Identifier: MIT
# Fails when the shared library LIBRARY defines a symbol whose demangled name
# holds MARK, the namespace of the test build of the stand-ins, or when WITNESS,
# a library built with that test build, defines none: a listing without such
# names must come from a library that lacks them, not from nm seeing nothing.
function(defined_symbols library result)
  execute_process(
    COMMAND ${NM} --demangle --defined-only ${library}
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${library}")
  endif()
  set(${result} "${listing}" PARENT_SCOPE)
endfunction()

defined_symbols(${WITNESS} witness)
string(FIND "${witness}" "${MARK}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "${WITNESS} defines no symbol with ${MARK}: nm sees no such names")
endif()

defined_symbols(${LIBRARY} library)
string(REGEX MATCHALL "[^\n]*${MARK}[^\n]*" machinery "${library}")
if(machinery)
  list(JOIN machinery "\n" shown)
  message(FATAL_ERROR "${LIBRARY} holds test machinery:\n${shown}")
endif()
message(STATUS "${LIBRARY} defines no symbol with ${MARK}")
