// The scenario menu: in play mode a new cycle first asks which economy it
// starts from and at which level.
#pragma once

#include <optional>

#include "model/scenarios.h"

// The setup of the new cycle: without the menu when the command line, the
// page's address or the world's Lesson.txt names the scenario; from the
// menu otherwise (Up and Down choose the scenario, Left and Right the
// level, Enter takes them). Nothing on Esc, the screen as it was.
std::optional<CycleSetup> ChooseCycleSetup();
