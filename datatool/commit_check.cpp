#include "datatool/commit_check.h"

#include <cmath>
#include <string>

#include "data/cycle_record.h"
#include "data/game_state.h"
#include "data/real48.h"
#include "datatool/world_files.h"
#include "model/model_state_file.h"
#include "platform/files/files.h"

namespace {
std::string N(int n) { return std::to_string(n); }

// The month index the phase file holds after its elements; -1 when it
// holds none.
int PhaseMonthIndex(const WorldFile& phase) {
  if (phase.error != dos_error::kNone || phase.bytes.size() < static_cast<std::size_t>(kPhaseFileBytes)) return -1;
  const double index = DecodeReal48At(&phase.bytes[6 * kPhaseElements]);
  return index >= 0 && index < kCycleMonths && index == std::floor(index) ? static_cast<int>(index) : -1;
}

// The months of the history's last cycle; -1 without one, or with one cut
// short (a fault of its own).
int LastCycleMonths(const std::string& name) {
  const std::uint64_t size = ReadWorldFile(name, 0, 0).size;
  if (size < static_cast<std::uint64_t>(kCycleRecordSize) || size % kCycleRecordSize != 0) return -1;
  const WorldFile last = ReadWorldFile(name, size / kCycleRecordSize * kCycleRecordSize - 1, 1);
  return last.error == dos_error::kNone && last.bytes.size() == 1 ? last.bytes[0] : -1;
}
}  // namespace

void CheckPendingCommit(Findings& out) {
  switch (PendingCommit()) {
    case CommitResult::kDone: return;
    case CommitResult::kPending:
      AddFinding(out, kJournalName, "", "a commit left pending: the next start in play mode finishes it");
      return;
    case CommitResult::kJournalDamaged:
      AddFinding(out, kJournalName, "",
                 "damaged, or not what the files it names hold: play mode refuses every step with a box, and touches "
                 "nothing, until it is mended or removed");
      return;
    default:
      AddFinding(out, kJournalName, "", "it or a file it names cannot be read: play mode refuses every step");
      return;
  }
}

// mend: a month's end half put in place (the phase file of the next month,
// the others of the month before) was a world in which check found nothing.
void CheckMonthsAgree(Findings& out, const PlayerRecord& player) {
  const std::string prefix = PlayerPrefix(player);
  const int recorded = player.monthIndex;
  const std::string ofRecord = ", the player's record has " + N(recorded) + ": the player's files are not of one month";
  const int phase = PhaseMonthIndex(ReadWorldFile(prefix + "Faza.dat", 0, kPhaseFileBytes));
  if (phase >= 0 && phase != recorded) AddFinding(out, prefix + "Faza.dat", "", "month index " + N(phase) + ofRecord);
  const int months = LastCycleMonths(prefix + "PlHis.prz");
  if (months > 0 && months <= kCycleMonths && months != recorded + 1)
    AddFinding(out, prefix + "PlHis.prz", "", "the last cycle has " + N(months) + " months, the player's month index " + N(recorded) +
                                                  " has played " + N(recorded + 1) + ": the player's files are not of one month");
  // mend: a directory at its name, which play mode's steps refuse, was a
  // world in which check found nothing.
  const WorldFile model = ReadWorldFile(prefix + "Model.dat", 0, 1 << 16);
  if (model.error != dos_error::kNone && model.error != dos_error::kFileNotFound)
    AddFinding(out, prefix + "Model.dat", "",
               "cannot be read: play mode rebuilds the month from Faza.dat and Graphs.prz, and refuses every step while a "
               "directory stands at this name");
  if (model.error != dos_error::kNone) return;
  if (const auto state = DecodeModelState(model.bytes); state && state->monthIndex != recorded)
    AddFinding(out, prefix + "Model.dat", "", "month index " + N(state->monthIndex) + ofRecord);
}
