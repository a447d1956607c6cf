// The players registered on this machine ("Pl.dat") and their directories.
// Without options this program only reads it, creates it empty when there
// is none, and creates the directory of a player who has none yet; in play
// mode the title screen adds, renames and removes players.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/files/files.h"
#include "platform/short_string.h"

inline constexpr int kPlayerRecordSize = 23;
inline constexpr int kMaxPlayers = 9;
inline constexpr int kMaxNameLength = 20;
inline constexpr std::string_view kRegistryName = "Pl.dat";
// The records read of a registry; a file longer than that is damaged, and
// is never read whole into memory.
inline constexpr std::size_t kMostRegistryRecords = 4096;

struct PlayerRecord {
  ShortString<kMaxNameLength> name;
  std::uint8_t dirCode = 0;     // bits 0-3: directory PRSn, 0 = none yet; bits 4-7: a saved game
  std::uint8_t monthIndex = 0;  // months since January of the base year
};
static_assert(sizeof(PlayerRecord) == kPlayerRecordSize);

struct Registry {
  std::array<PlayerRecord, kMaxPlayers> players{};
  std::bitset<16> usedDirs;  // dirCode mod 16 of every player with a directory
  std::size_t records = 0;   // in the file, listed or not
};

extern Registry registry;

// A record as the file holds it; a name length above 20 is cut to the 20
// characters the record has room for.
PlayerRecord DecodePlayerRecord(const std::uint8_t* bytes);

// Every whole record of an open registry file, in file order, up to
// kMostRegistryRecords.
std::vector<PlayerRecord> ReadPlayerRecords(DosFile& file);

// Puts the first nine records in the table and the directories of all of
// them in usedDirs; returns the rows of the list, 1 to 9. No records give
// one row with an empty name.
int ListPlayers(std::span<const PlayerRecord> records);

// Opens "Pl.dat" (created empty when no file of that name exists) and lists
// its players. The file stays open until CloseRegistry.
int LoadRegistry();
void CloseRegistry();

enum class RegistryRead {
  kRead,
  kTooLong,  // more records than are read: a change would cut the rest
  kFailed,   // it cannot be opened
};

// Every record of "Pl.dat" as it is now (none when there is no such file),
// for a change of the registry.
RegistryRead ReadRegistryAgain(std::vector<PlayerRecord>& records);

// The bytes of a registry file holding the records, in order.
std::vector<std::uint8_t> EncodeRegistry(std::span<const PlayerRecord> records);

// For a player without a directory: the lowest free directory number.
void ChooseDirNumber(PlayerRecord& player);

// "PRS" and the directory's digit (a character above 9 for numbers 10-15).
ShortString<13> PlayerDirName(const PlayerRecord& player);
