// The program's icon in its window, drawn at build time from the demo
// title picture (the same picture as the desktop's icon theme shows).
#pragma once

#include "platform/backends/backends.h"

WindowIcon ProgramWindowIcon();
