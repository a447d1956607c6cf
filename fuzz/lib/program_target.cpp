// The whole program from the title screen, in the demo world with some of
// its files damaged or missing, under any keys: it comes to its normal end,
// waits for the next key, or ends with the message box's exit code 22 or a
// run-time error line; the heap is given back but for the main-menu
// sprites, which live until the end.
#include <algorithm>
#include <iterator>

#include "fuzz/lib/fuzz_input.h"
#include "fuzz/lib/fuzz_world.h"
#include "platform/graphics.h"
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

// The input: the keys, then any number of damaged files, each a selector
// byte and the file's bytes up to the next marker. The selector's low five
// bits pick a file of the demo world in name order, its top three what
// takes the file's place: 4 nothing (the file is removed), 1 a directory,
// 2 a named pipe, 3 a symbolic link to a missing name outside the world,
// anything else the bytes.
void FuzzProgram(FuzzBytes input) {
  FuzzInput in(input);
  const FuzzBytes keys = in.Part();
  WorldFiles world = DemoWorld();
  for (FuzzBytes rest = in.Rest(); !rest.empty();) {
    FuzzInput files(rest);
    const std::uint8_t selector = files.Byte();
    const FuzzBytes content = files.Part();
    rest = files.Rest();
    if (world.empty()) break;
    auto file = std::next(world.begin(), static_cast<std::ptrdiff_t>((selector & 0x1F) % world.size()));
    switch (selector >> 5) {
      case 4: world.erase(file); break;
      case 1: file->second = WorldEntryKind::Directory; break;
      case 2: file->second = WorldEntryKind::Pipe; break;
      case 3: file->second = WorldEntryKind::LinkOutside; break;
      default: file->second = ToBytes(content);
    }
  }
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
