// The phase file: any "Faza.dat" of 1110 bytes or more loads exactly its
// first 185 reals; a shorter one ends with the run-time error of a read
// past the end. The status panel shows any rating inside its box.
#include "data/game_state.h"
#include "data/real48.h"
#include "fuzz/lib/fuzz_world.h"
#include "platform/graphics/graphics.h"
#include "platform/heap.h"
#include "shell/status_panel.h"
#include "start/game_files.h"

namespace {
// The box the rating is drawn in: three characters of magnification 2
// centred on x 110, from y 78.
constexpr Rect kRatingBox = {86, 78, 134, 94};
}  // namespace

void FuzzPhase(FuzzBytes input) {
  const Bytes file = ToBytes(input);
  const WorldRun run = RunOnScreen({{"PRS1/Faza.dat", file}}, {}, kDefaultHeapSize, [] {
    PaintStripes();
    gameState.playerDir = "PRS1\\";
    LoadPhase();
    DrawRating(gameState.phase[kRatingElement]);
  });
  if (file.size() < kPhaseFileBytes) {
    Require(!run.returned && run.exitCode == 100, "a short phase file did not end with run-time error 100");
    return;
  }
  Require(run.returned, "a whole phase file did not load");
  for (int i = 0; i < kPhaseElements; ++i)
    Require(gameState.phase[i] == DecodeReal48At(&file[6u * i]), "element " + std::to_string(i) + " of the phase");
  for (int i = 0; i < kPhaseTailElements; ++i)
    Require(gameState.phaseTail[i] == DecodeReal48At(&file[6u * (kPhaseElements + i)]), "the phase tail");
  const Rect& r = kRatingBox;
  RequireScreen([&](int x, int y) { return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2 ? GetPixel(x, y) : Stripe(x, y); },
                "the rating drawn outside its box");
  RequireHeapFree(kDefaultHeapSize);
}
