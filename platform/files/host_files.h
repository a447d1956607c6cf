// Files and directories named by host paths, for the tools that write
// results out of a world: a file is put in place whole, under a temporary
// name that nobody can guess or have prepared; directories are told apart
// by what they are (device and inode), not by how a path spells them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct HostDirectoryId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const HostDirectoryId&) const = default;
};

// Whether path is a directory whose entries can be listed and whose files
// can be opened (read and search permission).
bool CanListAndEnter(const std::string& path);

// The directory at path and every directory above it up to the root, the
// links of the path followed; empty when path is no directory.
std::vector<HostDirectoryId> DirectoryAndAncestors(const std::string& path);

// The directory at path and every directory below it, also through
// symbolic links (each directory once), at most `limit` of them.
std::vector<HostDirectoryId> DirectoryTree(const std::string& path, std::size_t limit);

// The longest leading part of path that exists ("." for a relative path of
// which nothing exists).
std::string ExistingPart(const std::string& path);

// Creates the missing directories of path, the upper ones first; the
// reason when one cannot be created, empty when path is a directory then.
std::string MakeHostDirectories(const std::string& path);

// Writes bytes as dir/name: into a new file of an unpredictable name in
// dir, created without following links and never over an existing entry,
// synced and then renamed to name. Only a regular file of that name is
// replaced; anything else in its place (a link, a directory) is left as it
// is and refused. Returns the reason of a failure, which leaves neither the
// file nor its temporary behind; empty when written.
std::string SaveHostFile(const std::string& dir, const std::string& name, std::string_view bytes);

// A new directory in dir that only its owner can enter, under a name
// nobody can guess: room for a library that writes a file by its name.
// Its path; empty when it cannot be made.
std::string MakePrivateDirectory(const std::string& dir);

// The whole of the regular file at path, a link not followed, if it holds
// at most limit bytes; false when it cannot be read so.
bool ReadHostFileWhole(const std::string& path, std::size_t limit, std::string& bytes);

// Removes the directory at path with the files directly in it.
void RemoveHostDirectory(const std::string& path);
