# SPDX-License-Identifier: MIT
# What the Windows binaries that ship have in common: the linker keeps only
# what the exports and the entry point reach, which drops most of the static
# C++ run time, and Release builds carry no symbols.
function(mirvane_lean_windows_binary target)
  target_link_options(${target} PRIVATE -Wl,--gc-sections $<$<CONFIG:Release,MinSizeRel>:-s>)
endfunction()
