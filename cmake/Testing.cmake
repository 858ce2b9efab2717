# SPDX-License-Identifier: MIT
# The functions that register tests beyond a single program: builds of other
# presets that tests read, Wine prefixes, and sequences of tests that share
# state which they change. docs/testing.md tells which folder, which function
# and which label each kind of test takes.

# mirvane_add_preset_build(PRESET [TARGETS target...] LABELS label...)
#
# The test build.PRESET, which sets up the fixture build.PRESET: the
# preset's tree, configured when it is not yet, then built (TARGETS, or
# all). A test that reads what the tree holds requires the fixture; one that
# changes its files holds the lock build.PRESET, as the build does.
function(mirvane_add_preset_build preset)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "TARGETS;LABELS")
  list(JOIN arg_TARGETS "," targets)
  add_test(NAME build.${preset}
    COMMAND ${CMAKE_COMMAND} -DPRESET=${preset} -DTARGETS=${targets}
      -P ${PROJECT_SOURCE_DIR}/tests/support/build_preset.cmake
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(build.${preset} PROPERTIES FIXTURES_SETUP build.${preset}
    RESOURCE_LOCK build.${preset} LABELS "${arg_LABELS}")
endfunction()

# mirvane_add_group_test(GROUP NAME COMMAND command... [SETUP fixture]
#                        [REQUIRES fixture...] [NEEDS fixture...] [LOCKS lock...])
#
# The test GROUP.NAME, with the label GROUP. SETUP and REQUIRES name fixtures
# of the group, GROUP.FIXTURE; NEEDS names others, such as build.windows-x64;
# LOCKS are the resources that it holds.
function(mirvane_add_group_test group name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SETUP" "COMMAND;REQUIRES;NEEDS;LOCKS")
  list(TRANSFORM arg_REQUIRES PREPEND ${group}.)
  add_test(NAME ${group}.${name} COMMAND ${arg_COMMAND})
  set_tests_properties(${group}.${name} PROPERTIES LABELS ${group}
    FIXTURES_REQUIRED "${arg_REQUIRES};${arg_NEEDS}" RESOURCE_LOCK "${arg_LOCKS}")
  if(arg_SETUP)
    set_tests_properties(${group}.${name} PROPERTIES FIXTURES_SETUP ${group}.${arg_SETUP})
  endif()
endfunction()

# mirvane_add_test_sequence(SEQUENCE LABELS label... [REQUIRES fixture...])
#
# A sequence of tests that share state which they change, such as the
# registry of one Wine prefix. Its tests (mirvane_add_sequence_test) run one
# at a time, in the order in which they are added: each DEPENDS on all that
# were added before it, and they hold the lock SEQUENCE. Each requires the
# fixtures REQUIRES and those it names, so that one of them run alone
# (ctest -R) finds the state that it checks made by their setups.
function(mirvane_add_test_sequence sequence)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LABELS;REQUIRES")
  set_property(GLOBAL PROPERTY MIRVANE_SEQUENCE_${sequence}_LABELS ${arg_LABELS})
  set_property(GLOBAL PROPERTY MIRVANE_SEQUENCE_${sequence}_REQUIRES ${arg_REQUIRES})
  set_property(GLOBAL PROPERTY MIRVANE_SEQUENCE_${sequence}_TESTS "")
endfunction()

# mirvane_add_sequence_test(SEQUENCE NAME COMMAND command... [SETUP fixture...]
#                           [CLEANUP fixture...] [REQUIRES fixture...])
#
# The test SEQUENCE.NAME. A SETUP test makes the state that the tests which
# require its fixture check; a CLEANUP test takes it back, after them. The
# fixtures are the sequence's own, SEQUENCE.FIXTURE. A test must come before
# the cleanup of every fixture that it requires, or the order of the sequence
# and that of the fixture would contradict each other.
function(mirvane_add_sequence_test sequence name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "COMMAND;SETUP;CLEANUP;REQUIRES")
  foreach(kind SETUP CLEANUP REQUIRES)
    list(TRANSFORM arg_${kind} PREPEND ${sequence}.)
  endforeach()
  set(test ${sequence}.${name})
  foreach(fixture IN LISTS arg_REQUIRES)
    get_property(cleaned GLOBAL PROPERTY MIRVANE_FIXTURE_${fixture}_CLEANED)
    if(cleaned)
      message(FATAL_ERROR "${test} requires ${fixture}, whose cleanup comes before it: add it earlier")
    endif()
  endforeach()
  foreach(fixture IN LISTS arg_CLEANUP)
    set_property(GLOBAL PROPERTY MIRVANE_FIXTURE_${fixture}_CLEANED ON)
  endforeach()
  get_property(labels GLOBAL PROPERTY MIRVANE_SEQUENCE_${sequence}_LABELS)
  get_property(required GLOBAL PROPERTY MIRVANE_SEQUENCE_${sequence}_REQUIRES)
  get_property(earlier GLOBAL PROPERTY MIRVANE_SEQUENCE_${sequence}_TESTS)
  add_test(NAME ${test} COMMAND ${arg_COMMAND})
  set_tests_properties(${test} PROPERTIES LABELS "${labels}" RESOURCE_LOCK ${sequence}
    DEPENDS "${earlier}" FIXTURES_REQUIRED "${required};${arg_REQUIRES}"
    FIXTURES_SETUP "${arg_SETUP}" FIXTURES_CLEANUP "${arg_CLEANUP}")
  set_property(GLOBAL APPEND PROPERTY MIRVANE_SEQUENCE_${sequence}_TESTS ${test})
endfunction()

# mirvane_add_wine_sequence(SEQUENCE COMMAND command... LABELS label... [REQUIRES fixture...])
#
# A sequence of tests in a Wine prefix of their own. COMMAND is the script
# of checks with its first arguments (tests/wine/wine_prefix.sh says which):
# the test SEQUENCE.prefix_boots runs its check boot_prefix and sets up the
# fixture SEQUENCE.prefix, which every test of the sequence requires, and
# SEQUENCE.prefix_removed, its cleanup, runs remove_prefix.
function(mirvane_add_wine_sequence sequence)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COMMAND;LABELS;REQUIRES")
  add_test(NAME ${sequence}.prefix_boots COMMAND ${arg_COMMAND} boot_prefix)
  add_test(NAME ${sequence}.prefix_removed COMMAND ${arg_COMMAND} remove_prefix)
  set_tests_properties(${sequence}.prefix_boots PROPERTIES FIXTURES_SETUP ${sequence}.prefix)
  set_tests_properties(${sequence}.prefix_removed PROPERTIES FIXTURES_CLEANUP ${sequence}.prefix)
  set_tests_properties(${sequence}.prefix_boots ${sequence}.prefix_removed PROPERTIES
    LABELS "${arg_LABELS}" RESOURCE_LOCK ${sequence} FIXTURES_REQUIRED "${arg_REQUIRES}")
  set_property(GLOBAL PROPERTY MIRVANE_SEQUENCE_${sequence}_COMMAND ${arg_COMMAND})
  mirvane_add_test_sequence(${sequence} LABELS ${arg_LABELS}
    REQUIRES ${sequence}.prefix ${arg_REQUIRES})
endfunction()

# mirvane_add_wine_check(SEQUENCE NAME CHECK [ARGUMENT...] [SETUP fixture...]
#                        [CLEANUP fixture...] [REQUIRES fixture...])
#
# The check CHECK of the Wine sequence's script, with its arguments, as the
# test SEQUENCE.NAME of the sequence (mirvane_add_sequence_test).
function(mirvane_add_wine_check sequence name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SETUP;CLEANUP;REQUIRES")
  get_property(command GLOBAL PROPERTY MIRVANE_SEQUENCE_${sequence}_COMMAND)
  mirvane_add_sequence_test(${sequence} ${name} COMMAND ${command} ${arg_UNPARSED_ARGUMENTS}
    SETUP ${arg_SETUP} CLEANUP ${arg_CLEANUP} REQUIRES ${arg_REQUIRES})
endfunction()
