// The players registered on this machine ("Pl.dat"), their directories and
// their cycle histories ("PlHis.prz").
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/short_string.h"

inline constexpr int kPlayerRecordSize = 23;
inline constexpr int kMaxPlayers = 9;

struct PlayerRecord {
  ShortString<20> name;
  std::uint8_t dirCode = 0;     // bits 0-3: directory PRSn; bits 4-7: a saved game
  std::uint8_t monthIndex = 0;  // months since January of the base year
};
static_assert(sizeof(PlayerRecord) == kPlayerRecordSize);

struct Registry {
  std::array<PlayerRecord, kMaxPlayers> players{};
  std::bitset<16> usedDirs;
};

extern Registry registry;

// Opens "Pl.dat" (created empty when missing) and reads at most nine
// players; returns the rows of the list, 1 to 9. The file stays open until
// CloseRegistry.
int LoadRegistry();
void CloseRegistry();

// For a player without a directory: the lowest free directory number.
void ChooseDirNumber(PlayerRecord& player);

// "PRS" and the directory's digit (a character above 9 for numbers 10-15).
ShortString<13> PlayerDirName(const PlayerRecord& player);

// Creates (isNew) or opens playerDir + "PlHis.prz"; a missing history ends
// the program through the fatal message box.
void OpenHistory(bool isNew);
// Reads the last cycle of the open history into the game state.
void ReadLastCycle();
void CloseHistory();
