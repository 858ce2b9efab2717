# SPDX-License-Identifier: MIT
# For the checks of the sources, run as cmake -P scripts.
#
# mirvane_work_tree_files(GIT SOURCE OUT [PATHSPEC...]): the files of the work
# tree in SOURCE that git tracks or would track (git ls-files, without what
# .gitignore leaves out), relative to SOURCE, and of those only the ones that
# PATHSPEC names when it is given. OUT is left undefined when SOURCE is not a
# git work tree or GIT is missing.
function(mirvane_work_tree_files git source out)
  unset(${out} PARENT_SCOPE)
  if(NOT git OR NOT EXISTS ${source}/.git)
    return()
  endif()
  execute_process(
    COMMAND ${git} -C ${source} ls-files --cached --others --exclude-standard -- ${ARGN}
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "git ls-files failed in ${source}")
  endif()
  string(REGEX MATCHALL "[^\n]+" files "${listing}")
  set(${out} "${files}" PARENT_SCOPE)
endfunction()
