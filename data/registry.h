// The players registered on this machine ("Pl.dat") and their directories.
// The registry is kept by the economic model; this program only reads it,
// creates it empty when there is none, and creates the directory of a
// player who has none yet.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/short_string.h"

inline constexpr int kPlayerRecordSize = 23;
inline constexpr int kMaxPlayers = 9;
inline constexpr int kMaxNameLength = 20;

struct PlayerRecord {
  ShortString<kMaxNameLength> name;
  std::uint8_t dirCode = 0;     // bits 0-3: directory PRSn, 0 = none yet; bits 4-7: a saved game
  std::uint8_t monthIndex = 0;  // months since January of the base year
};
static_assert(sizeof(PlayerRecord) == kPlayerRecordSize);

struct Registry {
  std::array<PlayerRecord, kMaxPlayers> players{};
  std::bitset<16> usedDirs;  // dirCode mod 16 of every player with a directory
};

extern Registry registry;

// A record as the file holds it; a name length above 20 is cut to the 20
// characters the record has room for.
PlayerRecord DecodePlayerRecord(const std::uint8_t* bytes);

// Opens "Pl.dat" (created empty when no file of that name exists) and reads
// at most nine players; returns the rows of the list, 1 to 9. An empty
// registry gives one row with an empty name. The file stays open until
// CloseRegistry.
int LoadRegistry();
void CloseRegistry();

// For a player without a directory: the lowest free directory number.
void ChooseDirNumber(PlayerRecord& player);

// "PRS" and the directory's digit (a character above 9 for numbers 10-15).
ShortString<13> PlayerDirName(const PlayerRecord& player);
