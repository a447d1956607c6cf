// The world's shocks of a cycle: those its scenario brings at set months and
// those drawn from its seed. The same setup gives the same shocks in every
// run on every machine, so a class given one seed faces the same news.
#pragma once

#include <vector>

#include "model/economy_model.h"
#include "model/scenarios.h"

enum class ShockKind { kRawMaterials, kHarvest, kCapitalFlight, kBankFailure, kWorldRates, kSupply };

// One piece of news: what happened and by how much, in its own measure
// (MonthShock's); its sign says which way.
struct ShockNews {
  ShockKind kind = ShockKind::kRawMaterials;
  double size = 0;
};

// The shocks of month `monthIndex` of the cycle (0 = January 1993).
std::vector<ShockNews> ShocksOfMonth(const CycleSetup& setup, int monthIndex);

// What the shocks do to the month.
MonthShock CombinedShock(const std::vector<ShockNews>& news);

// The month under the shocks and the setup's targets.
MonthConditions ConditionsOf(const CycleSetup& setup, const std::vector<ShockNews>& news);

