// The game's steps: a choice byte (0 a month's end, 1 a resignation, 2 a new
// cycle), then the five files of a player (phase, reports, graphs, history,
// state) and for a month's end the edited instruments as reals, each part
// after a marker. Whatever the files hold, the step gives whole files that
// agree on the month or is refused with the files as they were, only a new
// cycle keeps a cycle it did not end, and a month's end from them continues
// from the state file it wrote.
#include <cmath>

#include "data/real48.h"
#include "fuzz/lib/fuzz_input.h"
#include "model/game_step.h"
#include "model/model_state_file.h"

namespace {
PhaseBlock PhaseOf(FuzzBytes file) {
  PhaseBlock phase{};
  for (std::size_t i = 0; i < phase.size() && 6 * (i + 1) <= file.size(); ++i) phase[i] = DecodeReal48At(&file[6 * i]);
  return phase;
}

GameStep Step(std::uint8_t choice, const PlayerFiles& files, const PhaseBlock& edited) {
  switch (choice % 3) {
    case 0: return EndMonth(files, edited);
    case 1: return Resign(files);
    default: {
      // The other bits of the byte pick the new cycle's setup.
      const int rest = choice / 3;
      const CycleSetup setup = {.scenario = static_cast<EconomyScenario>(rest % kScenarioCount),
                                .difficulty = static_cast<Difficulty>(rest / kScenarioCount % kDifficultyCount),
                                .seed = rest / 12 == 0 ? std::nullopt : std::optional<std::uint64_t>(rest / 12)};
      return StartCycle(files, setup);
    }
  }
}

int MonthCountOfLast(const Bytes& history) { return history.back(); }

bool Same(const PlayerFiles& a, const PlayerFiles& b) {
  return a.phase == b.phase && a.reports == b.reports && a.graphs == b.graphs && a.history == b.history &&
         a.state == b.state && a.news == b.news;
}

// A step that neither ends a cycle nor leaves a game to continue (a
// resignation with no month to end) changes nothing.
void RequireWhole(const PlayerFiles& before, const GameStep& step) {
  const PlayerFiles& f = step.files;
  if (!step.ended && !step.savedGame) {
    Require(Same(f, before) && step.kept.empty(), "a step that did nothing changed the files");
    return;
  }
  Require(f.history.size() % kCycleRecordSize == 0, "a history cut inside a record");
  if (step.ended) {
    Require(!f.history.empty() && step.ended->months == std::min(MonthCountOfLast(f.history), kCycleMonths),
            "the outcome's months are not the history's");
    Require(std::isfinite(step.ended->growth) && std::isfinite(step.ended->rating), "an outcome that is not finite");
  }
  if (!step.savedGame) return;
  const std::size_t months = step.monthIndex + 1u;
  Require(f.phase.size() == static_cast<std::size_t>(kPhaseFileBytes), "a phase file of another size");
  Require(f.reports.size() == months * kReportRecordBytes, "a report file of another length than the month's");
  Require(f.graphs.size() == months * kGraphRecordBytes, "a graph file of another length than the month's");
  Require(!f.history.empty() && MonthCountOfLast(f.history) == static_cast<int>(months),
          "the history does not count the month");
  const auto state = DecodeModelState(f.state);
  Require(state && state->monthIndex == step.monthIndex && state->phaseFingerprint == Fingerprint(f.phase),
          "a state file that is not the month's");
}
}  // namespace

void FuzzSteps(FuzzBytes bytes) {
  FuzzInput input(bytes);
  const std::uint8_t choice = input.Byte();
  PlayerFiles files;
  for (Bytes* file : {&files.phase, &files.reports, &files.graphs, &files.history, &files.state}) {
    const FuzzBytes part = input.Part();
    file->assign(part.begin(), part.end());
  }
  const FuzzBytes editedPart = input.Rest();
  const PhaseBlock edited = PhaseOf(editedPart.empty() ? FuzzBytes(files.phase) : editedPart);

  const GameStep step = Step(choice, files, edited);
  RequireWhole(files, step);
  Require(choice % 3 == 2 || step.ended || step.kept.empty(), "a step kept the files of a cycle it did not end");
  if (!step.savedGame) return;
  const GameStep next = EndMonth(step.files, PhaseOf(step.files.phase));
  RequireWhole(step.files, next);
  // From a month far from any economy (rebuilt from a damaged phase file)
  // the next one may not be computable: the month's end is refused.
  Require(next.ended || next.monthIndex == step.monthIndex + 1 || next.refused != StepRefusal::kNone,
          "the next month's end neither followed the month nor was refused");
  Require(next.ended || next.kept.empty(), "a month's end kept the files of a cycle it did not end");
}
