// The directory the export writes its files into (each with
// SaveHostFile, which leaves no half-written file behind).
#pragma once

#include <string>

// Makes dir ready to take the export's files, creating it (and the
// directories above it) when missing. Empty when it can; otherwise why not,
// in a few words. world is the world's directory, which is never written
// into: dir may be neither one of the world's directories nor below one,
// however the paths spell them.
std::string PrepareOutputDirectory(const std::string& dir, const std::string& world);
