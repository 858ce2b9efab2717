# SPDX-License-Identifier: MIT
# The object libraries that the library is made of: C++17, position-independent
# code for the shared library, and nothing visible from outside but the names
# that the sources export themselves.
function(mirvane_library_part target)
  target_compile_features(${target} PUBLIC cxx_std_17)
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  mirvane_set_warnings(${target})
endfunction()
