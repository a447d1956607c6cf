// The program in the web page: the world is the page's data file, unpacked
// into the in-memory file system before the program starts.
#include "platform/files.h"
#include "platform/heap.h"
#include "platform/process.h"
#include "platform/web_backend.h"
#include "shell/program.h"

int main() {
  const auto backend = MakeWebBackend();
  UseBackend(*backend);
  HeapReset();
  SetCurrentDirectory(kWebWorldDirectory);
  RunProgram();
  Halt(0);
}
