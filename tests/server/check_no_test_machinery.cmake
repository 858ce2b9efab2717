# SPDX-License-Identifier: MIT
# Fails when the shared library LIBRARY defines anything that only tests use.
#
# REACHED is the library built from the same sources, unoptimized, with the
# sections that none of its exports reaches dropped by the linker. A name that
# LIBRARY defines and REACHED does not is reached from no export: a function or
# datum that only tests call, or that nothing calls at all. The optimizer's
# copies of a function (.cold, .isra and the like) count as the function. The
# standard library's templates are left out: where the optimized library inlines
# one and keeps a copy of a piece of it, the unoptimized one calls the copy in
# the standard library's own shared library.
#
# It also fails when LIBRARY defines a name that holds MARK, the namespace of the
# test build of the stand-ins, which the library must not be linked with, or when
# WITNESS, a library built with that test build, defines none: a listing without
# such names must come from a library that lacks them, not from nm seeing nothing.
function(defined_symbols library result)
  execute_process(
    COMMAND ${NM} --demangle --defined-only --format=posix ${library}
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${library}")
  endif()
  set(${result} "${listing}" PARENT_SCOPE)
endfunction()

# The names alone, one to an element, with the optimizer's copies folded into
# the function they copy, and without the standard library's or the compiler's. A posix listing
# line is "name type value [size]"; a template's name may start with its result.
function(defined_names library result)
  defined_symbols(${library} listing)
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(names)
  foreach(line IN LISTS lines)
    if(line MATCHES "^(.+) [A-Za-z] [0-9a-f]+( [0-9a-f]+)?$")
      set(name "${CMAKE_MATCH_1}")
      string(REGEX REPLACE " \\[clone [^]]*\\]" "" name "${name}")
      string(REGEX REPLACE "\\.(cold|part|isra|constprop|localalias)[.0-9]*$" "" name "${name}")
      # A sanitizer's build adds module constructors and hooks of its own.
      if(name MATCHES "^(_sub_[ID]_|_GLOBAL__sub_[ID]_|__(asan|ubsan|tsan|sanitizer)_)")
        continue()
      endif()
      if(NOT name MATCHES "^([^ (<]+ )?(std|__gnu_cxx)::")
        list(APPEND names "${name}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${result} "${names}" PARENT_SCOPE)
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

defined_names(${LIBRARY} shipped)
defined_names(${REACHED} reached)
# Both listings must show the library's own names, or the comparison sees nothing.
foreach(names IN ITEMS shipped reached)
  list(FIND ${names} "mirvane::ExpressionEvaluator::Evaluate()" seen)
  if(seen EQUAL -1)
    message(FATAL_ERROR "nm shows no mirvane::ExpressionEvaluator::Evaluate() among the ${names} names")
  endif()
endforeach()
set(unreached ${shipped})
list(REMOVE_ITEM unreached ${reached})
if(unreached)
  list(JOIN unreached "\n  " shown)
  message(FATAL_ERROR "${LIBRARY} defines names that none of its exports reaches:\n  ${shown}")
endif()
list(LENGTH shipped count)
message(STATUS "${LIBRARY}: each of its ${count} names is reached from its exports; none holds ${MARK}")
