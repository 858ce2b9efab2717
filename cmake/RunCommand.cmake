# SPDX-License-Identifier: MIT
# run(COMMAND...): for the scripts that CMake runs (cmake -P): the command
# run, and the script stopped with the command named when it fails.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed")
  endif()
endfunction()
