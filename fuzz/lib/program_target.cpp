// The whole program from the title screen, in the demo world with some of
// its files damaged or missing, under any keys: it comes to its normal end,
// waits for the next key, or ends with the message box's exit code 22 or a
// run-time error line; the heap is given back but for the main-menu
// sprites, which live until the end.
#include "fuzz/lib/damaged_world.h"
#include "fuzz/lib/fuzz_input.h"
#include "platform/graphics/graphics.h"
#include "platform/heap.h"
#include "shell/main_menu.h"
#include "shell/program.h"

namespace {
bool IsRunErrorCode(int code) {
  for (const int c : {2, 3, 5, 100, 101, 103})
    if (code == c) return true;
  return false;
}

std::size_t MenuBlocks() {
  std::size_t size = kHotSpotBackgroundSize;
  for (const Rect& r : HotSpots) size += ImageSize(r.x1, r.y1, r.x2, r.y2);
  return size;
}
}  // namespace

// The input: the keys, then the damaged files of the demo world (see
// DamagedWorld).
void FuzzProgram(FuzzBytes input) {
  FuzzInput in(input);
  const FuzzBytes keys = in.Part();
  const WorldFiles world = DamagedWorld(DemoWorld(), in.Rest());
  const WorldRun run = RunInWorld(world, keys, kDefaultHeapSize, RunProgram);
  const std::string& errors = LastBackend().errors;
  if (run.returned || run.keysRanOut) {
    Require(errors.empty(), "an error line without an error: " + errors);
  } else if (run.exitCode == 22) {
    Require(errors.empty(), "an error line after the message box: " + errors);
  } else {
    Require(IsRunErrorCode(run.exitCode), "ended with exit code " + std::to_string(run.exitCode));
    Require(errors.starts_with("Runtime error " + std::to_string(run.exitCode) + ": "), "the error line: " + errors);
  }
  if (run.returned)
    Require(MemAvail() == kDefaultHeapSize || MemAvail() == kDefaultHeapSize - MenuBlocks(),
            "a heap block was not given back");
}
