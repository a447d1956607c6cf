// The line of the President's history in play mode: the setup of the
// player's current cycle, as its Model.dat keeps it.
#pragma once

#include <string>

// "Текущий цикл: Переходная экономика 1993, уровень обычный, зерно 42" in
// code page 866; empty when Model.dat is missing or cannot be gone on from.
std::string CurrentCycleText();
