/*
 * Makes drawing possible without a display: the backend goes in first, then the heap, then
 * graphics.
 */
#include "world/headless_canvas.h"

#include "platform/backends/backends.h"
#include "platform/graphics/graphics.h"
#include "platform/heap.h"

void OpenHeadlessCanvas() {
  static HeadlessBackend backend;
  UseBackend(backend);
  HeapReset();
  InitGraph();
}
