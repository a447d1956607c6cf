// "macrogame-data check" on what play mode's commits leave: a journal still
// in the world, and a player whose files are not all of one month.
#pragma once

#include "data/registry.h"
#include "datatool/findings.h"

// A commit left pending, or a journal that play mode refuses.
void CheckPendingCommit(Findings& out);

// The month of the phase file, of the history's last cycle and of the
// model's state, each against the month of the player's record.
void CheckMonthsAgree(Findings& out, const PlayerRecord& player);
