// The export's output: files on the host, each written under a temporary
// name and renamed when complete, so that a failure leaves no half-written
// file behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Empty when dir can take the export's files; otherwise why not, in a few
// words. world is the world's directory, which is never written into.
std::string OutputDirectoryProblem(const std::filesystem::path& dir, const std::filesystem::path& world);

// Writes bytes as dir / name; on failure returns the reason and leaves
// neither the file nor its temporary behind (an older file of that name
// stays as it was).
std::string WriteFileWhole(const std::filesystem::path& dir, const std::string& name, std::string_view bytes);
