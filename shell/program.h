// The program entry: everything from the driver check to the shutdown. The
// backend and the heap are set up by the caller.
#pragma once

#include "shell/options.h"

// The front end alone, as without options.
void RunProgram();
void RunProgramWith(const ProgramOptions& options);
