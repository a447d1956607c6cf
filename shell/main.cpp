// The program on the real window.
#include "platform/backend.h"
#include "platform/heap.h"
#include "platform/process.h"
#include "platform/sdl_backend.h"
#include "shell/program.h"

int main() {
  const auto backend = MakeSdlBackend();
  UseBackend(*backend);
  HeapReset();
  RunProgram();
  Halt(0);
}
