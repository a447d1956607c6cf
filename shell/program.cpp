/*
 * Runs the program from the check for the driver file to the goodbye, switching between title
 * screen and main menu. The play settings are put in place before the first screen, and the loop
 * ends when the title screen returns true or the menu returns kLeave; kTitle goes round again.
 */
#include "shell/program.h"

#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/graphics/graphics.h"
#include "platform/keys/keyboard.h"
#include "play/cycle_line.h"
#include "play/forecast_line.h"
#include "play/play_session.h"
#include "policy/policy_editor.h"
#include "shell/goodbye.h"
#include "shell/main_menu.h"
#include "start/history_screen.h"
#include "start/title_screen.h"
#include "ui/pictures.h"

void RunProgram() { RunProgramWith({}); }

ProgramEnd RunProgramWith(const ProgramOptions& options) {
  if (!FileExists("egavga.bgi")) {
    ConsoleWriteLine("Файл  EGAVGA.BGI  не найден"_cp);
    return ProgramEnd::kNoWorld;
  }
  playSession.on = options.play;
  playSession.choice = options.cycle;
  SetForecastLine(options.play ? ForecastText : nullptr);
  SetHistoryNote(options.play ? CurrentCycleText : nullptr);
  TakeTaps(playSession.on);  // the front end alone answers keys only
  if (playSession.on) RecoverWorld();
  InitGraph();
  bool spritesLoaded = false;
  while (!RunTitleScreen(options.play ? PlayerEditing::kOn : PlayerEditing::kOff)) {
    // Once only: each call takes new blocks from the heap, and the menu keeps the first ones for
    // every later round.
    if (!spritesLoaded) LoadMenuSprites();
    spritesLoaded = true;
    const MenuExit exit = RunMainMenu();
    StopPlaying();
    if (exit == MenuExit::kLeave) break;
  }
  CloseGraph();
  ShowGoodbye();
  return ProgramEnd::kPlayed;
}
