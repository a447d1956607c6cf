// A world's files read through the program's own file layer: names as the
// program writes them (code page 866, "\" between directories, any letter
// case on disk), every file opened for reading only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/registry.h"

struct WorldFile {
  int error = 0;  // the DOS error of opening it; 0 when it was read
  std::vector<std::uint8_t> bytes;
};

// Makes the world's directory the current one of the file layer; false
// when it is not a directory that can be read.
bool EnterWorld(const std::string& hostPath);

WorldFile ReadWorldFile(std::string_view name);

// "PRS1\" and the like: the prefix of a player's file names.
std::string PlayerPrefix(const PlayerRecord& player);

// The players of "Pl.dat" as the program's title screen reads them: at
// most the first nine. Only for a registry that ReadWorldFile has read.
std::vector<PlayerRecord> LoadWorldRegistry(const WorldFile& file);
