// A world's files read through the program's own file layer: names as the
// program writes them (code page 866, "\" between directories, any letter
// case on disk), every file opened for reading only, and only the records
// the program reads taken into memory, whatever the file's size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/registry.h"

struct WorldFile {
  int error = 0;           // the DOS error of opening it; 0 when it was read
  std::uint64_t size = 0;  // the whole file's, in bytes
  std::vector<std::uint8_t> bytes;  // the part that was read
};

// Makes the world's directory the current one of the file layer; false
// when it is not a directory whose files can be listed and opened.
bool EnterWorld(const std::string& hostPath);

// At most `count` bytes of the file from byte `offset` on, and its size.
WorldFile ReadWorldFile(std::string_view name, std::uint64_t offset, std::size_t count);

// "PRS1\" and the like: the prefix of a player's file names.
std::string PlayerPrefix(const PlayerRecord& player);

// The players of "Pl.dat" as the program's title screen reads them: at
// most the first nine. Only for a registry that ReadWorldFile has read.
std::vector<PlayerRecord> LoadWorldRegistry(const WorldFile& file);
