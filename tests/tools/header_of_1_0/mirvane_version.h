/* SPDX-License-Identifier: MIT */
/*
 * The version header of release 1.0.0, for a tovrel built as a program built
 * against 1.0 is, and run with the library of this build.
 */
#ifndef MIRVANE_VERSION_H
#define MIRVANE_VERSION_H

#define MIRVANE_VERSION_MAJOR 1
#define MIRVANE_VERSION_MINOR 0
#define MIRVANE_VERSION_PATCH 0
#define MIRVANE_VERSION_STRING "1.0.0"

#define MIRVANE_VERSION \
  (MIRVANE_VERSION_MAJOR * 10000 + MIRVANE_VERSION_MINOR * 100 + MIRVANE_VERSION_PATCH)

#endif
