// The system calls of the crash-safe commit, each counted and open to an
// injected failure (platform/file_faults.h). Each returns 0 or an errno
// value.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Creates or truncates the file, writes the bytes and syncs them; the
// descriptor is closed whatever happens.
int WriteAndSyncFile(const std::string& path, std::span<const std::uint8_t> bytes);
// Syncs a directory, so that the renames and removals in it last.
int SyncDirectory(const std::string& path);
int RenameEntry(const std::string& from, const std::string& to);
// Makes a directory; a write.
int MakeDirectoryEntry(const std::string& path);
// Writes tail at offset into an existing file, cuts or extends it to size
// and syncs it; a write and a sync.
int PatchAndSyncFile(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> tail,
                     std::uint64_t size);
// Reserves the blocks of a file up to size without changing what it
// holds or its size, so that writing up to there cannot find the disk
// full; a write.
int ReserveSpace(const std::string& path, std::uint64_t size);
// Reads a whole regular file of at most limit bytes into bytes: ENOENT when
// there is none, EFBIG when the entry is no such file (a longer one, a
// link, a directory, a device), else the errno of a read that failed; a
// read once the file is open.
int ReadSmallFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes);
