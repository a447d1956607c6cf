// The tables of a class: one row per player and cycle with the cycle's
// outcome, and each player's decisions and results month by month.
#pragma once

#include <string>
#include <vector>

#include "datatool/export_tables.h"
#include "datatool/player_cycles.h"

struct ClassPlayer {
  std::string world;  // code page 866: the name of the world he played in
  PlayerTables tables;
};

// The columns of the class table that its chart of ratings shows: the
// player, his world and the cycle as the categories, the final and the
// mean rating as the values.
inline constexpr int kClassLabelColumns = 3;
inline constexpr int kClassFinalRatingColumn = 5;
inline constexpr int kClassMeanRatingColumn = 6;

// "Класс": the player, the world, the cycle, the scenario (the current cycle's;
// empty for a kept one, whose setup is kept nowhere), the months played, the final rating and the mean of the
// months' ratings, and at the last month played the yearly inflation and
// unemployment, the real growth a year over the cycle, the deficit of the
// last twelve months and the debt, both in percent of those months' GNP.
Table ClassTable(const std::vector<ClassPlayer>& players);

// One row per cycle and month: the decisions (the decision history's
// columns), then the history's four indicators and the month's deficit and
// debt from the graphs, and the current cycle's news of the month. name names the table's file.
Table StudentTable(const std::string& name, const ClassPlayer& player);
