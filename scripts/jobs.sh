# SPDX-License-Identifier: MIT
# Sourced by the scripts: builds and ctest run as many jobs at once as
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL say, or one for each
# core where they are not set. Exported, so that cmake --build and ctest read
# them, and so do the builds that tests make.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
