#include "model/game_step.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "model/model_state_file.h"
#include "model/month_ranges.h"
#include "model/news_text.h"
#include "model/phase_rebuild.h"
#include "model/portable_math.h"

namespace {
using RecordSpan = std::span<std::uint8_t, kCycleRecordSize>;

// The file cut to whole records.
Bytes WholeRecords(const Bytes& file, std::size_t recordBytes) {
  return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() / recordBytes * recordBytes));
}

int CycleCount(const Bytes& history) { return static_cast<int>(history.size() / kCycleRecordSize); }

RecordSpan LastRecord(Bytes& history) { return RecordSpan(history.data() + history.size() - kCycleRecordSize, kCycleRecordSize); }

// A monthly file with exactly `months` whole records before the new one:
// months past them are cut, missing ones are zeros.
Bytes MonthlyFile(const Bytes& before, int months, const Bytes& record) {
  Bytes file = WholeRecords(before, record.size());
  file.resize(static_cast<std::size_t>(months) * record.size(), 0);
  file.insert(file.end(), record.begin(), record.end());
  return file;
}

// The states the files may continue from, best first: Model.dat when it is
// whole, in the model's ranges and written with this phase file, then what
// the phase file keeps of the month.
// mend: a Model.dat whole but far from any economy (a price index of 0, a
// denormal, the largest double) made the month's end start a fresh cycle.
std::vector<ModelState> CandidateStates(const PlayerFiles& files) {
  std::vector<ModelState> states;
  const std::optional<ModelState> kept = DecodeModelState(files.state);
  if (kept && kept->phaseFingerprint == Fingerprint(files.phase)) states.push_back(*kept);
  if (const std::optional<ModelState> rebuilt = RebuildFromPhase(files.phase, files.graphs)) states.push_back(*rebuilt);
  return states;
}

std::optional<ModelState> CurrentState(const PlayerFiles& files) {
  const std::vector<ModelState> states = CandidateStates(files);
  if (states.empty()) return std::nullopt;
  return states.front();
}

GameStep Refused(const PlayerFiles& before, StepRefusal why) {
  GameStep step;
  step.refused = why;
  step.files = before;
  return step;
}

std::string KeptName(const char* stem, int cycle) {
  char name[32];
  std::snprintf(name, sizeof name, "%s-%02d.prz", stem, cycle);
  return name;
}

std::vector<KeptFile> KeptFiles(const PlayerFiles& files, int cycle) {
  return {{KeptName("Reports", cycle), files.reports}, {KeptName("Graphs", cycle), files.graphs}};
}

Bytes WithLines(Bytes file, std::string_view lines) {
  file.insert(file.end(), lines.begin(), lines.end());
  return file;
}

// Whether the cycle has a News.txt of its own: the calm economy unseeded
// has no news.
bool HasNews(const CycleSetup& setup) { return setup.seed || setup.scenario != EconomyScenario::kStable; }

// The files of a step into month k under the setup, the months before it as
// they are, the month's news added to News.txt.
GameStep StepInto(const PlayerFiles& before, Bytes history, const EconomyMonth& month, int k, const CycleSetup& setup,
                  std::vector<ShockNews> news) {
  if (history.empty()) history.assign(kCycleRecordSize, 0);
  PutHistoryMonth(LastRecord(history), k, month);
  GameStep step;
  step.files.phase = PhaseFileBytes(month, k, CycleCount(history));
  step.files.reports = MonthlyFile(before.reports, k, ReportRecordBytes(month));
  step.files.graphs = MonthlyFile(before.graphs, k, GraphRecordBytes(month));
  step.files.history = std::move(history);
  step.files.state = EncodeModelState({.month = month,
                                       .monthIndex = k,
                                       .cycleEnded = false,
                                       .phaseFingerprint = Fingerprint(step.files.phase),
                                       .setup = setup});
  std::string lines;
  if (k == 0 && HasNews(setup)) lines = CycleHeading(setup, CycleCount(step.files.history));
  for (const ShockNews& n : news) lines += NewsFileLine(k, n);
  step.files.news = WithLines(before.news, lines);
  step.monthIndex = static_cast<std::uint8_t>(k);
  step.savedGame = true;
  step.news = std::move(news);
  return step;
}

// The cycle over: its files as they are, marked ended, and kept when it
// ends now. The history's last record counts the months played.
GameStep Ended(const PlayerFiles& before, ModelState state) {
  GameStep step;
  step.files = before;
  Bytes& history = step.files.history;
  history = WholeRecords(before.history, kCycleRecordSize);
  if (history.empty()) {
    history.assign(kCycleRecordSize, 0);
    PutHistoryMonth(LastRecord(history), state.monthIndex, state.month);
  }
  LastRecord(history)[kCycleRecordSize - 1] = static_cast<std::uint8_t>(state.monthIndex + 1);
  if (!state.cycleEnded) {
    step.kept = KeptFiles(before, CycleCount(history));
    state.cycleEnded = true;
    step.files.state = EncodeModelState(state);
  }
  step.monthIndex = static_cast<std::uint8_t>(state.monthIndex);
  step.ended = OutcomeOf(DecodeCycleRecord(LastRecord(history).data()));
  step.ended->scenario = state.setup.scenario;
  return step;
}

Policy PolicyOf(const PhaseBlock& p) {
  return {.turnoverTax = p[0],
          .corporateTax = p[2],
          .bankTax = p[4],
          .incomeTax = p[6],
          .purchasesShare = p[8],
          .transfersShare = p[10],
          .emissionShare = p[12],
          .reserveRequirement = p[14],
          .discountRate = p[15]};
}
}  // namespace

CycleOutcome OutcomeOf(const CycleRecord& cycle) {
  constexpr int kRating = 0, kRealGnp = 1, kInflation = 2, kUnemployment = 3;
  CycleOutcome outcome;
  outcome.months = PlayedMonths(cycle);
  outcome.rating = EndValue(cycle, kRating);
  outcome.inflation = EndValue(cycle, kInflation);
  outcome.unemployment = EndValue(cycle, kUnemployment);
  // From the second slot to the last played one, as the history row shows.
  const int span = outcome.months - 2;
  const double start = StartValue(cycle, kRealGnp), end = EndValue(cycle, kRealGnp);
  if (span > 0 && start > 0 && end > 0) {
    // mend: a damaged history's real GNP (from 1e-38 to 1e38 in a few
    // months) compounded past the largest double and the box showed INF;
    // a growth no double holds is no figure, as for values not positive.
    const double growth = 100 * (PortablePow(end / start, 12.0 / span) - 1);
    if (std::isfinite(growth)) outcome.growth = growth;
  }
  return outcome;
}

GameStep EndMonth(const PlayerFiles& before, const PhaseBlock& edited) {
  const std::vector<ModelState> states = CandidateStates(before);
  if (states.empty()) return Refused(before, StepRefusal::kNoMonth);
  for (const ModelState& state : states) {
    if (state.cycleEnded || state.monthIndex + 1 >= kCycleMonths) return Ended(before, state);
    const int k = state.monthIndex + 1;
    std::vector<ShockNews> news = ShocksOfMonth(state.setup, k);
    const MonthConditions conditions = ConditionsOf(state.setup, news);
    const EconomyMonth next = NextMonth(state.month, PolicyOf(edited), conditions);
    if (!MonthInRanges(next)) continue;
    GameStep step = StepInto(before, WholeRecords(before.history, kCycleRecordSize), next, k, state.setup, std::move(news));
    step.reasons = ReasonsOfMonth(state.month, PolicyOf(edited), conditions);
    return step;
  }
  // mend: a month the model could not go on from started a fresh cycle
  // the player never asked for; now nothing is written.
  return Refused(before, StepRefusal::kCannotGoOn);
}

std::optional<EconomyMonth> ForecastMonth(const PlayerFiles& files, const PhaseBlock& edited) {
  const std::optional<ModelState> state = CurrentState(files);
  if (!state || state->cycleEnded || state->monthIndex + 1 >= kCycleMonths) return std::nullopt;
  return NextMonth(state->month, PolicyOf(edited), ConditionsOf(state->setup, {}));
}

GameStep Resign(const PlayerFiles& before) {
  if (const std::optional<ModelState> state = CurrentState(before)) return Ended(before, *state);
  GameStep step;
  step.files = before;
  Bytes history = WholeRecords(before.history, kCycleRecordSize);
  if (history.empty()) return step;
  // mend: without a month the model can read, a resignation ended nothing
  // and reset the player's record to January 1993 without a saved game;
  // now the cycle ends as the history records it.
  const CycleRecord last = DecodeCycleRecord(LastRecord(history).data());
  step.kept = KeptFiles(before, CycleCount(history));
  // The cycle ends on the history's whole records, as a resignation from a
  // readable month does; a record cut short is no cycle.
  step.files.history = std::move(history);
  step.monthIndex = static_cast<std::uint8_t>(std::max(PlayedMonths(last), 1) - 1);
  step.ended = OutcomeOf(last);
  return step;
}

GameStep StartCycle(const PlayerFiles& before, const CycleSetup& setup) {
  const std::optional<ModelState> state = CurrentState(before);
  Bytes history = WholeRecords(before.history, kCycleRecordSize);
  std::vector<KeptFile> kept;
  if (!history.empty() && !before.reports.empty() && !(state && state->cycleEnded))
    kept = KeptFiles(before, CycleCount(history));
  history.insert(history.end(), kCycleRecordSize, 0);
  const EconomyMonth& start = ScenarioStart(setup.scenario);
  std::vector<ShockNews> news = ShocksOfMonth(setup, 0);
  const EconomyMonth first = NextMonth(start, start.policy, ConditionsOf(setup, news));
  PlayerFiles fresh;
  fresh.news = before.news;
  GameStep step = StepInto(fresh, std::move(history), first, 0, setup, std::move(news));
  step.kept = std::move(kept);
  return step;
}

PlayerRecord PlayerAfterStep(PlayerRecord player, const GameStep& step) {
  player.monthIndex = step.monthIndex;
  const std::uint8_t savedBits = player.dirCode & 0xF0;
  player.dirCode = static_cast<std::uint8_t>((player.dirCode & 0x0F) | (step.savedGame ? (savedBits ? savedBits : 0x10) : 0));
  return player;
}
