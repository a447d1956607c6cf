/*
 * Simulates a presidential cycle month by month. One seeded generator first fixes a temper, then
 * drives every decision; each new policy starts from last month's, drifts by chance, reacts to
 * last month's figures and goes to the model for the next month. All draws come from that single
 * sequence, so adding, dropping or reordering one changes everything after it for the same seed.
 */
#include "world/policy_course.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace {
// SplitMix64: a fixed sequence for a seed, the same on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  double Uniform() {  // in [0, 1)
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Keeps the top 53 bits and divides by 2^53, which a double holds exactly, so the result never
    // rounds up to 1.
    return static_cast<double>((z ^ (z >> 31)) >> 11) / 9007199254740992.0;
  }
  bool Chance(double p) { return Uniform() < p; }
  int Sign() { return Chance(0.5) ? 1 : -1; }

 private:
  std::uint64_t state_;
};

// One instrument: its step (so that it stays a round figure on screen)
// and the range a President keeps it in.
struct Range {
  double Policy::*field;
  double step, low, high;
};

constexpr double kYearlyPoint = 0.01 / 12;  // one percentage point a year, as a monthly rate

// The row order matters: a row's index picks its leaning in Temper, and the rows are visited in
// this order while random numbers are drawn.
constexpr Range kRanges[] = {
    {.field = &Policy::turnoverTax, .step = 0.005, .low = 0.05, .high = 0.20},
    {.field = &Policy::corporateTax, .step = 0.01, .low = 0.15, .high = 0.45},
    {.field = &Policy::bankTax, .step = 0.01, .low = 0.15, .high = 0.45},
    {.field = &Policy::incomeTax, .step = 0.005, .low = 0.10, .high = 0.35},
    {.field = &Policy::purchasesShare, .step = 0.002, .low = 0.12, .high = 0.24},
    {.field = &Policy::transfersShare, .step = 0.002, .low = 0.06, .high = 0.16},
    {.field = &Policy::emissionShare, .step = 0.001, .low = -0.004, .high = 0.02},
    {.field = &Policy::reserveRequirement, .step = 0.005, .low = 0.05, .high = 0.20},
    {.field = &Policy::discountRate, .step = 0.25 * kYearlyPoint, .low = 3 * kYearlyPoint, .high = 14 * kYearlyPoint},
};

void Move(Policy& policy, const Range& range, int steps) {
  double& value = policy.*range.field;
  // Counting in whole steps keeps rounding errors from piling up: a turnover tax of 0.10 is 20
  // steps, and one more gives 21 * 0.005 = 0.105. At a limit, a further move outward leaves the
  // value at the limit.
  const double moved = std::round(value / range.step + steps) * range.step;
  value = std::clamp(moved, range.low, range.high);
}

void MoveNamed(Policy& policy, double Policy::*field, int steps) {
  // A field without a row in kRanges is silently left unchanged.
  for (const Range& range : kRanges)
    if (range.field == field) Move(policy, range, steps);
}

constexpr int kInstruments = static_cast<int>(std::size(kRanges));

// How a President leans: the chance that an instrument moves by itself in
// a month, and for each instrument the direction it mostly moves in (0:
// either way).
struct Temper {
  double activity = 0;
  std::array<int, kInstruments> leaning{};
};

Temper RandomTemper(Random& random) {
  Temper temper;
  // Gives a chance between 3 and 12 percent a month for each instrument.
  temper.activity = 0.03 + 0.09 * random.Uniform();
  for (int& leaning : temper.leaning) leaning = random.Chance(0.5) ? 0 : random.Sign();
  return temper;
}

Policy NextPolicy(const EconomyMonth& last, const Temper& temper, Random& random) {
  Policy policy = last.policy;
  for (int i = 0; i < kInstruments; ++i) {
    if (!random.Chance(temper.activity)) continue;
    const int leaning = temper.leaning[static_cast<std::size_t>(i)];
    // A leaning instrument follows its leaning 90 percent of the time: 0.8 directly, plus half of
    // the remaining 0.2 from the random sign. Without a leaning the 0.8 draw is skipped.
    Move(policy, kRanges[i], leaning != 0 && random.Chance(0.8) ? leaning : random.Sign());
  }
  // The reactions look at last month's results in percent, the deficit as a share of GNP.
  const double inflation = YearlyPercent(last.inflation);
  const double unemployment = 100 * last.unemployment;
  const double deficit = 100 * last.deficit / last.gnp;
  // The chance is drawn only when the threshold is passed. Several reactions can fire in one
  // month, so high inflation and high unemployment together may raise the discount rate and lower
  // it again.
  if (inflation > 6 && random.Chance(0.4)) MoveNamed(policy, &Policy::discountRate, 1);
  if (inflation > 7 && random.Chance(0.3)) MoveNamed(policy, &Policy::emissionShare, -1);
  if (unemployment > 7.5 && random.Chance(0.3)) MoveNamed(policy, &Policy::purchasesShare, 1);
  if (unemployment > 8 && random.Chance(0.3)) MoveNamed(policy, &Policy::discountRate, -1);
  if (deficit > 7 && random.Chance(0.25)) MoveNamed(policy, &Policy::incomeTax, 1);
  return policy;
}
}  // namespace

std::vector<EconomyMonth> RunCycle(std::uint64_t seed, int months) {
  Random random(seed);
  const Temper temper = RandomTemper(random);
  std::vector<EconomyMonth> cycle;
  EconomyMonth last = StartingEconomy();
  for (int month = 0; month < months; ++month) {
    // The starting economy itself is not stored; the first entry is the month that follows from
    // it.
    last = NextMonth(last, NextPolicy(last, temper, random));
    cycle.push_back(last);
  }
  return cycle;
}
