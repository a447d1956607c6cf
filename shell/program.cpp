#include "shell/program.h"

#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "ui/pictures.h"

void RunProgram() {
  if (!FileExists("egavga.bgi")) {
    ConsoleWriteLine("Файл  EGAVGA.BGI  не найден"_cp.view());
    return;
  }
  InitGraph();
  bool lowMemory = false;
  ShowPicture("TITLESCR", lowMemory);
  if (lowMemory) ShowPictureByRows("TITLESCR");
  ReadKey();
  CloseGraph();
}
