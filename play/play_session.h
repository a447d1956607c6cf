// Play mode (--play): the front end asks the model to move the month and
// writes the player's files, which it otherwise only reads.
#pragma once

#include <vector>

#include "play/cycle_choice.h"
#include "play/game_steps.h"

struct PlaySession {
  bool on = false;            // the program runs in play mode
  PlayerSlot slot;            // the player being played, locked while he is
  CycleChoice choice{};       // what the command line asks of new cycles
  std::vector<ShockNews> news{};  // of the month just loaded, not yet shown
  std::optional<MonthReasons> reasons{};  // why the last month's end moved the month
};

extern PlaySession playSession;

// At the start in play mode: a step that a crash cut off is finished or
// undone, before anything is read.
void RecoverWorld();

// The title screen's new cycle (set up with newCycle) or saved game (no
// setup) for the player of the registry's record `index`: takes the
// player's lock and, for a new cycle, has the model prepare its first
// month; sets playerDir. False after a box that says why: nothing was
// written, the title screen goes on.
bool BeginPlaying(int index, const std::optional<CycleSetup>& newCycle);

// The news of the month just loaded, in a box over the main menu, once.
void ShowNewsDue();

// The step from the main menu for the player being played; a box says why
// when it wrote nothing.
StepResult PlayStep(StepKind kind);

// The player is no longer played: his lock goes.
void StopPlaying();
