#include "tools/lib/headless_canvas.h"

#include "platform/graphics.h"
#include "platform/headless_backend.h"
#include "platform/heap.h"

void OpenHeadlessCanvas() {
  static HeadlessBackend backend;
  UseBackend(backend);
  HeapReset();
  InitGraph();
}
