/*
 * Applies the damages one after another to the same world, so a file may be hit twice and a
 * removal shifts the places of those after it.
 */
#include "fuzz/lib/damaged_world.h"

#include <iterator>

#include "fuzz/lib/fuzz_input.h"

WorldFiles DamagedWorld(WorldFiles world, FuzzBytes damage) {
  for (FuzzBytes rest = damage; !rest.empty() && !world.empty();) {
    FuzzInput files(rest);
    const std::uint8_t selector = files.Byte();
    const FuzzBytes content = files.Part();
    rest = files.Rest();
    auto file = std::next(world.begin(), static_cast<std::ptrdiff_t>((selector & 0x1F) % world.size()));
    // Selector 83h has 4 on top and 3 below: it removes the fourth file.
    switch (selector >> 5) {
      case 4: world.erase(file); break;
      case 1: file->second = WorldEntryKind::Directory; break;
      case 2: file->second = WorldEntryKind::Pipe; break;
      case 3: file->second = WorldEntryKind::LinkOutside; break;
      default: file->second = ToBytes(content);
    }
  }
  return world;
}
