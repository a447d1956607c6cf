// The program in the web page, with the page's options (macrogame.html
// passes them as the command line); the world is the page's own
// (platform/backends/web_world.h).
#include "platform/backends/backends.h"
#include "platform/console.h"
#include "platform/heap.h"
#include "platform/process.h"
#include "shell/options.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  const auto backend = MakeWebBackend();
  UseBackend(*backend);
  const ParsedOptions parsed = ParseOptions(argc, argv);
  if (!parsed.error.empty()) {
    ConsoleWriteError("macrogame: " + parsed.error + "\n");
    Halt(2);
  }
  HeapReset();
  OpenWebWorld();
  RunProgramWith(parsed.options);
  Halt(0);
}
