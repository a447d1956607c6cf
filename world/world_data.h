// The data files of the demo world: the player registry "Pl.dat" with
// players in each of the three states (no directory; a directory and
// history; a saved game as well), the report layout file "Headers.Rep",
// and for each player with a directory "PRSn" the phase file, the history,
// the graph file and the report file. A player's files come from one run
// of the model per cycle played, the last cycle being the current game, so
// their figures agree with each other.
#pragma once

#include <filesystem>

// Writes them into dir (which must exist), the same bytes on every run.
// Throws std::runtime_error when a file cannot be written.
void WriteGameData(const std::filesystem::path& dir);
