// The scenario of a player's current cycle and the news of its months, from
// his Model.dat: the shocks its setup draws month by month are the news his
// News.txt was given. A kept cycle's setup is kept nowhere, so it is not known.
#pragma once

#include <optional>
#include <string>

#include "datatool/export_tables.h"
#include "model/model_state_file.h"

// None when the file is missing or is not a state the model can go on from.
std::optional<ModelState> ReadModelState(const std::string& playerPrefix);

// In code page 866: "Переходная экономика 1993, уровень обычный, зерно 1993".
std::string ScenarioCell(const CycleSetup& setup);

// The news of month m (0 = January 1993) in code page 866, one piece after
// another; empty for a month the state has not reached.
std::string MonthNewsCell(const ModelState& state, int month);
