#include "model/month_reasons.h"

namespace {
Indicators Of(const EconomyMonth& m) {
  return {.inflation = m.inflation, .unemployment = m.unemployment, .realGrowth = m.realGrowth, .rating = m.rating};
}

Indicators Minus(const Indicators& a, const Indicators& b) {
  return {.inflation = a.inflation - b.inflation,
          .unemployment = a.unemployment - b.unemployment,
          .realGrowth = a.realGrowth - b.realGrowth,
          .rating = a.rating - b.rating};
}

// One counterfactual month: what it goes on from, under which instruments,
// with which shock.
struct Counterfactual {
  EconomyMonth last;
  Policy policy;
  MonthConditions conditions;
};

void SwitchOn(Counterfactual& month, Reason reason, const EconomyMonth& last, const Policy& policy,
              const MonthConditions& conditions) {
  Policy& p = month.policy;
  MonthShock& s = month.conditions.shock;
  switch (reason) {
    case Reason::kExpectations: break;  // the start of the chain
    case Reason::kMoney:
      p.emissionShare = policy.emissionShare;
      p.reserveRequirement = policy.reserveRequirement;
      p.discountRate = policy.discountRate;
      break;
    case Reason::kOutputGap: month.last.demandGap = last.demandGap; break;
    case Reason::kTaxes:
      p.turnoverTax = policy.turnoverTax;
      p.corporateTax = policy.corporateTax;
      p.bankTax = policy.bankTax;
      p.incomeTax = policy.incomeTax;
      p.purchasesShare = policy.purchasesShare;
      p.transfersShare = policy.transfersShare;
      break;
    case Reason::kWorldPrices:
      s.worldPrices = conditions.shock.worldPrices;
      s.worldRate = conditions.shock.worldRate;
      break;
    case Reason::kExchangeRate: month.last.exchangeRateGrowth = last.exchangeRateGrowth; break;
    case Reason::kShocks: s = conditions.shock; break;
  }
}
}  // namespace

// The chain starts from last month with the instruments held, no shock, no
// output gap and a steady currency: what expectations and the economy's own
// course alone bring. Each factor switched on in turn adds its term; the
// last month of the chain is the month itself.
MonthReasons ReasonsOfMonth(const EconomyMonth& last, const Policy& policy, const MonthConditions& conditions) {
  Counterfactual month = {.last = last, .policy = last.policy, .conditions = {.targets = conditions.targets}};
  month.last.demandGap = 0;
  month.last.exchangeRateGrowth = 0;
  MonthReasons reasons;
  Indicators before = Of(last);
  for (int r = 0; r < kReasonCount; ++r) {
    SwitchOn(month, static_cast<Reason>(r), last, policy, conditions);
    const Indicators after = Of(NextMonth(month.last, month.policy, month.conditions));
    reasons.terms[static_cast<std::size_t>(r)] = Minus(after, before);
    before = after;
  }
  reasons.change = Minus(before, Of(last));
  return reasons;
}
