// The reports: with any "Headers.Rep" and "Reports.prz", and any keys, the
// decision history and every national-accounts page come and go without
// ending the program, and give their heap back.
#include "data/game_state.h"
#include "fuzz/lib/fuzz_input.h"
#include "fuzz/lib/fuzz_world.h"
#include "platform/heap.h"
#include "reports/report_selection.h"

// The input: a choice byte (bit 0 set: the decision history, otherwise the
// list of reports), "Headers.Rep", the marker, "Reports.prz", the marker,
// then the keys.
void FuzzReports(FuzzBytes input) {
  FuzzInput in(input);
  const std::uint8_t mode = (in.Byte() & 1) ? report_mode::kDecisions : 2;
  const Bytes headers = ToBytes(in.Part()), report = ToBytes(in.Part());
  const WorldRun run = RunOnScreen({{"Headers.Rep", headers}, {"PRS1/Reports.prz", report}}, in.Rest(),
                                  kDefaultHeapSize, [&] {
                                    gameState.playerDir = "PRS1\\";
                                    ReportSelection("", gameState.playerDir, mode);
                                  });
  Require(run.returned || run.keysRanOut, "the reports ended the program with code " + std::to_string(run.exitCode));
  if (run.returned) RequireHeapFree(kDefaultHeapSize);
}
