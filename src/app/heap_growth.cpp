/*
 * Sets malloc's top padding to 8 MiB where M_TOP_PAD is defined.
 */
#include "app/heap_growth.h"

#include <malloc.h>

namespace velmora {

namespace {

constexpr int kHeapStep = 8 << 20;

}  // namespace

void growHeapsInLargeSteps() {
#ifdef M_TOP_PAD
  mallopt(M_TOP_PAD, kHeapStep);
#endif
}

}  // namespace velmora
