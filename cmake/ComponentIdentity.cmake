# SPDX-License-Identifier: MIT
# The names by which COM finds the class, for what the build writes beside the
# code: the assembly manifest and the installer packages. They are those of
# include/mirvane.h and server/registration.cpp; the Wine tests compare what
# each writes with what the DLL's own registration writes.
set(MIRVANE_CLSID "{11CBF7B7-67EE-49C3-9D16-14A96F32CD47}")
set(MIRVANE_CLASS_NAME "Expression Tovrel 1.0")
set(MIRVANE_VERSION_INDEPENDENT_PROGID "Expression.Tovrel")
set(MIRVANE_PROGID "Expression.Tovrel.1")
