// The demo world: every file the program reads from its current directory,
// written by the world maker (makeworld). Each kind of file has its own writer; this one
// creates the directory and calls them all.
#pragma once

#include <filesystem>

// Creates dir when needed and (over)writes the world's files in it; the
// same files, byte for byte, on every run. Throws std::runtime_error or
// std::filesystem::filesystem_error when something cannot be written.
void WriteWorld(const std::filesystem::path& dir);
