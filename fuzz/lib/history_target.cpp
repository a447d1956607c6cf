// The President's history: any "PlHis.prz" (no cycle, cut records, month
// counts beyond 48, any reals) is shown until Esc without ending the
// program; the file is closed and the heap given back.
#include "data/game_state.h"
#include "data/history_file.h"
#include "fuzz/lib/fuzz_world.h"
#include "platform/heap.h"
#include "start/game_files.h"
#include "start/history_screen.h"

void FuzzHistory(FuzzBytes input) {
  constexpr std::uint8_t kEscKey[] = {1};  // see ScriptKeys
  const WorldRun run = RunOnScreen({{"PRS1/PlHis.prz", ToBytes(input)}}, kEscKey, kDefaultHeapSize, [] {
    gameState.playerDir = "PRS1\\";
    OpenHistory(false);
    ShowHistory();
  });
  Require(run.returned, "the history did not come back after Esc");
  RequireHeapFree(kDefaultHeapSize);
}
