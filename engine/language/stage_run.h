// SPDX-License-Identifier: MIT
// Running a stage, or the one pass, so that exhausted memory stops inside it.
#ifndef MIRVANE_ENGINE_STAGE_RUN_H
#define MIRVANE_ENGINE_STAGE_RUN_H

namespace mirvane {

// Gives what work gives. The engine's code throws only when memory runs out,
// and no exception may leave a slot or the export: work that throws is
// abandoned, and abandon, which empties what it left half built, gives the
// result in its place.
template <typename Work, typename Abandon>
auto RunStage(Work&& work, Abandon&& abandon) noexcept -> decltype(work()) {
  try {
    return work();
  } catch (...) {
    return abandon();
  }
}

}  // namespace mirvane

#endif
