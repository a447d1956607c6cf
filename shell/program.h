// The program entry: everything from the driver check to the shutdown. The
// backend and the heap are set up by the caller.
#pragma once

void RunProgram();
