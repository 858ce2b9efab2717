# SPDX-License-Identifier: MIT
# Makes the installer package OUTPUT, as the target msi runs it
# (WindowsInstaller.cmake): wixl builds it from SOURCE for the architecture
# ARCH, then msibuild imports the tables TABLES, which wixl cannot write, and
# runs the query QUERY on it. Both write the same file, so it bears a
# temporary name until both have written it: a package cut short between them
# is never taken for a finished one, and the next build makes it again.
#
#   cmake -DWIXL=wixl -DMSIBUILD=msibuild -DARCH=x64 -DSOURCE=NAME.wxs
#         -DTABLES=NAME/RemoveRegistry.idt -DQUERY="UPDATE ..." -DOUTPUT=NAME.msi
#         -P cmake/installer/make_package.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../RunCommand.cmake)

set(partial ${OUTPUT}.partial)
file(REMOVE ${partial})
run(${WIXL} --arch ${ARCH} --output ${partial} ${SOURCE})
list(TRANSFORM TABLES PREPEND "-i;")
run(${MSIBUILD} ${partial} ${TABLES} -q ${QUERY})
file(RENAME ${partial} ${OUTPUT})
