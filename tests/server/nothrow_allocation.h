// The test program's own nothrow allocation function, the one from which the
// class factory takes its objects: a test can make the next allocation fail,
// as when memory is exhausted, and count the blocks still allocated through it.
#ifndef MIRVANE_TESTS_SERVER_NOTHROW_ALLOCATION_H
#define MIRVANE_TESTS_SERVER_NOTHROW_ALLOCATION_H

namespace nothrow_allocation {

void FailNext();
int Outstanding();

}  // namespace nothrow_allocation

#endif
