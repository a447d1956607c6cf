// Changes of the player registry in play mode: a player added, renamed or
// removed. Each change takes the world's lock, reads "Pl.dat" again (another
// program may have changed it since the list was drawn), checks the change
// against what it holds, and replaces the file as a whole through the
// crash-safe commit: killed at any moment, the world keeps the old registry
// or the new one. On kDone the in-memory registry lists the new file.
#pragma once

#include <cstddef>
#include <string_view>

#include "data/registry.h"
#include "ui/name_entry.h"

enum class RegistryChange {
  kDone,
  kBlankName,      // nothing but blanks
  kNameTaken,      // another player has the name
  kListFull,       // nine players or more
  kListChanged,    // the record is no longer the one listed
  kPlayerBusy,     // another program plays him
  kDirectoryStays, // every name for his directory aside is taken
  kRegistryTooLong,  // more records than are read, which a change would cut
  kDirectoryLinked, // his directory, or the removed players' folder, is a link
  kBusy,           // another program is changing the world
  kDiskFull,
  kReadOnly,
  kJournalDamaged, // a commit's journal is there that cannot be carried out
  kEntryInTheWay,  // an entry of the world that cannot be taken away (BlockingEntry())
  kFailed,
};

// Where a removed player's directory goes, inside the world: "PRS1" becomes
// "REMOVED\PRS1.1" (the first number free), holding his registry record as
// "Player.dat"; the folder is made by the first removal. The record, the
// move and the registry without him are one commit.
inline constexpr std::string_view kRemovedPlayersDir = "REMOVED";
inline constexpr std::string_view kRemovedRecordName = "Player.dat";

RegistryChange AddPlayer(std::string_view typedName);
// index: the player's place in the list, 0-based.
RegistryChange RenamePlayer(std::size_t index, std::string_view typedName);
RegistryChange RemovePlayer(std::size_t index);
