# SPDX-License-Identifier: MIT
# Fails when a file of the work tree in SOURCE, tracked or new (git ls-files,
# without what .gitignore leaves out), lacks "SPDX-License-Identifier: MIT" in
# its first lines: the first line, or the second after a #! line or an XML
# declaration. Files that are not source are exempt: documents (*.md, README*,
# LICENSE), JSON, which has no comments, and the fuzzers' corpus, which is data.
include(${CMAKE_CURRENT_LIST_DIR}/../support/work_tree_files.cmake)
mirvane_work_tree_files("${GIT}" ${SOURCE} files)
if(NOT DEFINED files)
  message("SKIPPED: ${SOURCE} is not a git work tree, or git is missing")
  return()
endif()

set(missing)
set(checked 0)
foreach(file IN LISTS files)
  get_filename_component(name ${file} NAME)
  if(file MATCHES "\\.(md|json)$" OR name MATCHES "^(README|LICENSE)" OR file MATCHES "^fuzz/corpus/"
     OR NOT EXISTS ${SOURCE}/${file})
    continue()
  endif()
  file(STRINGS ${SOURCE}/${file} head LIMIT_COUNT 2)
  if(head MATCHES "^(#!|<\\?xml)")
    list(REMOVE_AT head 0)
  endif()
  set(line)
  if(head)
    list(GET head 0 line)
  endif()
  if(NOT line MATCHES "SPDX-License-Identifier: MIT")
    list(APPEND missing ${file})
  endif()
  math(EXPR checked "${checked} + 1")
endforeach()
if(missing)
  list(JOIN missing "\n  " shown)
  message(FATAL_ERROR "Without the line SPDX-License-Identifier: MIT at the top:\n  ${shown}")
endif()
message(STATUS "${checked} files carry the SPDX line")
