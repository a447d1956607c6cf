// The system calls of the crash-safe commit, each counted and open to an
// injected failure (platform/files/file_faults.h). Each returns 0 or an errno
// value.
//
// Every path is relative to the world's directory, "/" between its parts,
// and every part is resolved from there without following a symbolic link:
// a link, or any other entry than a directory, where a directory must be
// gives kEntryInTheWay, so nothing is ever read, written, renamed or
// removed outside the world.
#pragma once

#include <cerrno>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What an operation gives when an entry of the world stands in its way and
// cannot be taken away: the entry is then EntryInTheWay().
inline constexpr int kEntryInTheWay = EEXIST;
// The relative path of the entry the last kEntryInTheWay was about.
const std::string& EntryInTheWay();
// Nothing in the way, as at the start of a change.
void ForgetEntryInTheWay();

// Creates the file new, writes the bytes and syncs them; the descriptor is
// closed whatever happens. Whatever stands at the name (a file left by an
// earlier run, a link, a named pipe, an empty directory) is removed first.
int WriteAndSyncFile(const std::string& path, std::span<const std::uint8_t> bytes);
// Syncs a directory ("" for the world's own), so that the renames and
// removals in it last.
int SyncDirectory(const std::string& path);
// Renames an entry over another; a directory at `to` is in the way.
int RenameEntry(const std::string& from, const std::string& to);
// Removes whatever stands at the name but a directory that holds
// something (that one is in the way): 0 when nothing stands there now.
int ClearEntry(const std::string& path);
// Renames a directory to a name that no entry has, never over one (that
// entry is in the way); a rename.
int MoveDirectoryEntry(const std::string& from, const std::string& to);
// Whether a directory (never a link) stands at the name: 0 when one does,
// ENOENT when nothing does; anything else there, or on the way, is in the
// way.
int DirectoryAt(const std::string& path);
// 0 when no directory stands at the name (nothing, a file, a link): a
// file can be renamed over it. A directory there is in the way.
int NoDirectoryAt(const std::string& path);
// Makes a directory; a write. An entry of the name is in the way.
int MakeDirectoryEntry(const std::string& path);
// Writes tail at offset into an existing regular file, cuts or extends it
// to size and syncs it; a write and a sync.
int PatchAndSyncFile(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> tail,
                     std::uint64_t size);
// Reserves the blocks of a regular file up to size without changing what
// it holds or its size, so that writing up to there cannot find the disk
// full; a write. EMLINK for a file that another name shares (a hard
// link), which is never written in place.
int ReserveSpace(const std::string& path, std::uint64_t size);
// The size of an existing regular file: ENOENT when there is none, EFBIG
// when the entry is no regular file (a link, a named pipe, a directory),
// EMLINK when another name shares it (a hard link).
int RegularFileSize(const std::string& path, std::uint64_t& size);
// Reads a whole regular file of at most limit bytes into bytes: ENOENT when
// there is none, EFBIG when the entry is no such file (a longer one, a
// link, a directory, a device), else the errno of a read that failed; a
// read once the file is open.
int ReadSmallFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes);

// The entries of a directory of the world, each a relative path, with
// whether it is a directory itself (never a link to one); nothing when the
// directory cannot be opened. (Named apart from the fuzz worlds'
// WorldEntry: two classes of one name in one program broke the vectors of
// both.)
struct ListedEntry {
  std::string path;
  bool directory = false;
};
std::vector<ListedEntry> ListDirectory(const std::string& path);
