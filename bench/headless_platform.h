// The platform every benchmark draws on: the headless backend, the default
// heap and an open display on a cleared screen.
#pragma once

#include "platform/backends/headless_backend.h"
#include "platform/graphics/graphics.h"
#include "platform/heap.h"

inline HeadlessBackend benchBackend;

inline void StartOnClearedScreen() {
  UseBackend(benchBackend);
  HeapReset();
  InitGraph();
  ClearDevice();
}
