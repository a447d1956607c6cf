// The player registry: any "Pl.dat" gives one to nine rows of exactly the
// records the file holds, names cut to their 20 characters, and the
// directory numbers in use by any record; the file is only read.
#include <algorithm>

#include "data/registry.h"
#include "fuzz/lib/fuzz_world.h"
#include "platform/heap.h"

void FuzzRegistry(FuzzBytes input) {
  const Bytes file = ToBytes(input);
  int rows = 0;
  const WorldRun run = RunInWorld({{"Pl.dat", file}}, {}, kDefaultHeapSize, [&] {
    rows = LoadRegistry();
    CloseRegistry();
  });
  Require(run.returned, "a registry did not load");
  // Every record counts, however many there are; the first nine are listed.
  const std::size_t count = file.size() / kPlayerRecordSize;
  Require(rows == (count == 0 ? 1 : static_cast<int>(std::min<std::size_t>(count, kMaxPlayers))), "the rows of the list");
  std::bitset<16> used;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* record = &file[kPlayerRecordSize * i];
    if (record[21] != 0) used.set(record[21] % 16);
    if (i >= kMaxPlayers) continue;
    const PlayerRecord& player = registry.players[i];
    const std::size_t length = std::min<std::size_t>(record[0], 20);
    Require(player.name.view() == std::string_view(reinterpret_cast<const char*>(record + 1), length), "a name");
    Require(player.dirCode == record[21] && player.monthIndex == record[22], "a directory code or month");
  }
  Require(registry.usedDirs == used, "the directories in use");
  PlayerRecord newcomer;
  ChooseDirNumber(newcomer);
  Require(newcomer.dirCode >= 1 && (newcomer.dirCode == 16 || !used.test(newcomer.dirCode)), "a used directory chosen");
  for (int n = 1; n < newcomer.dirCode && n < 16; ++n) Require(used.test(static_cast<std::size_t>(n)), "not the lowest free directory");
  RequireHeapFree(kDefaultHeapSize);
}
