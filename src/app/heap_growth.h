#pragma once
// How the program's heaps grow. Called first in main, before any thread starts.

namespace velmora {

// Heaps grow, and keep what is freed at their top, in steps of several megabytes instead of a
// few pages. Growing a heap changes the process's memory map, which holds up every other thread
// that meanwhile touches memory it has not used yet; the painters and packers do both side by
// side, so small steps cost more than the work they make room for. Address space only: pages
// are still taken when first touched.
void growHeapsInLargeSteps();

}  // namespace velmora
