// The program entry: everything from the driver check to the shutdown. The
// backend and the heap are set up by the caller.
#pragma once

#include "shell/options.h"

// How a run ended: in a world, or at once because the current directory
// holds none (the front end has said so on the console).
enum class ProgramEnd { kPlayed, kNoWorld };

// The front end alone, as without options.
void RunProgram();
ProgramEnd RunProgramWith(const ProgramOptions& options);
