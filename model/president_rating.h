// The President's rating: the voters' approval of each month from the
// year's figures, and the rating of the cycle as the weighted mean of its
// months.
#pragma once

#include "model/economy_model.h"

// The month's figures over the year up to its end, in percent: inflation
// and real growth against the same month a year before, the deficit over
// the twelve months' GNP, the debt over the year's GNP.
struct YearFigures {
  double inflation = 0, growth = 0, deficit = 0, debt = 0;
};
YearFigures YearFiguresOf(const EconomyMonth& month);

// The approval of a month from its year's figures and its unemployment in
// percent: 0 to 100.
double Approval(const YearFigures& year, double unemploymentPercent, const RatingTargets& targets = {});

// Sets the month's approval, the months it has been rated over and its
// rating: the mean approval of the cycle's months up to it, month n of the
// cycle weighing n.
void RateMonth(EconomyMonth& month, const EconomyMonth& last, const RatingTargets& targets);
