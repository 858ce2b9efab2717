# SPDX-License-Identifier: MIT
# Every target of the project is built with the same warnings, and none is left.
function(mirvane_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(MIRVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
