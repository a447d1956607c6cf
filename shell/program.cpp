#include "shell/program.h"

#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "shell/goodbye.h"
#include "shell/main_menu.h"
#include "start/title_screen.h"
#include "ui/pictures.h"

void RunProgram() { RunProgramWith({}); }

void RunProgramWith(const ProgramOptions& options) {
  if (!FileExists("egavga.bgi")) {
    ConsoleWriteLine("Файл  EGAVGA.BGI  не найден"_cp);
    return;
  }
  InitGraph();
  if (!RunTitleScreen(options.play ? PlayerEditing::kOn : PlayerEditing::kOff)) {
    LoadMenuSprites();
    RunMainMenu();
  }
  CloseGraph();
  ShowGoodbye();
}
