// The program on the real window.
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/heap.h"
#include "platform/process.h"
#include "platform/sdl_backend.h"
#include "shell/options.h"
#include "shell/program.h"
#include "shell/window_icon.h"

int main(int argc, char** argv) {
  const auto backend = MakeSdlBackend({.icon = ProgramWindowIcon()});
  UseBackend(*backend);
  const ParsedOptions parsed = ParseOptions(argc, argv);
  if (!parsed.error.empty()) {
    ConsoleWriteError("macrogame: " + parsed.error + "\n");
    Halt(2);
  }
  HeapReset();
  RunProgramWith(parsed.options);
  Halt(0);
}
