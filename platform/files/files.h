// DOS files of fixed-size records and the DOS directory operations.
//
// Names are resolved as DOS resolves them: "\" separates directories and
// every part matches an existing entry whatever its letter case; a new file
// or directory gets the name as written. Names are relative to the current
// directory, which the program never changes.
//
// Only regular files open: a directory, a named pipe, a device or a socket
// of the name is a file that cannot be opened, and opening never waits.
// Creating a file or a directory never replaces an entry that exists and
// never follows a symbolic link, neither in the new name nor in its
// directories, so nothing is created outside the current directory.
//
// Operations that report a result return a DOS error code (0 for success);
// the others end the program with a run-time error when they fail.
//
// The door of platform/files/: code outside platform/ includes this header
// alone, which brings with it the commit of several files and the world's
// locks (file_commit.h, file_locks.h) and the host's own paths (the user's
// directories, copying a directory, host_files.h: the window's program and
// the tools have them, the page does not); the system calls, their
// injected faults and the journal's bytes stay private to the room.
// Callers guarantee that names are DOS names in code page 866 relative to
// the current directory, and that a commit runs under the world's lock, as
// platform/files/file_commit.h details.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/directory_copy.h"
#include "platform/files/dos_errors.h"
#include "platform/files/file_commit.h"
#include "platform/files/host_files.h"
#include "platform/files/user_dirs.h"

namespace attr {
inline constexpr std::uint8_t kReadOnly = 0x01;
inline constexpr std::uint8_t kHidden = 0x02;
inline constexpr std::uint8_t kSystem = 0x04;
inline constexpr std::uint8_t kVolume = 0x08;
inline constexpr std::uint8_t kDirectory = 0x10;
inline constexpr std::uint8_t kArchive = 0x20;
}  // namespace attr

// An open file owns its descriptor: it is closed when the file goes out of
// scope, also when a run-time error unwinds the procedure that opened it.
struct DosFile {
  int handle = -1;
  std::size_t recordSize = 1;
  std::string name;  // code page 866, as the program wrote it

  DosFile() = default;
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&& other) noexcept;
  ~DosFile();
};

// Where the current directory is; tests point it at their own folder.
void SetCurrentDirectory(std::string hostPath);
const std::string& CurrentDirectory();

int OpenForReading(DosFile& file, std::string_view name, std::size_t recordSize);
// Creates a new empty file, open for reading and writing; an entry of that
// name (any letter case, a dangling link too) is access denied.
int CreateEmpty(DosFile& file, std::string_view name, std::size_t recordSize);
// The same, for a file the program cannot do without: a failure ends the
// program with a run-time error naming the file.
void OpenOrFail(DosFile& file, std::string_view name, std::size_t recordSize);
void CreateOrFail(DosFile& file, std::string_view name, std::size_t recordSize);

// Reads count whole records into dest (at least count * recordSize bytes).
// A short file, or a file that is not open, ends the program.
void ReadRecords(DosFile& file, std::span<std::uint8_t> dest, std::size_t count);
void SeekRecord(DosFile& file, std::size_t record);
// Whole records in the file; a trailing partial record does not count.
std::size_t FileSizeInRecords(DosFile& file);
// Whether the file ends in such a partial record.
bool EndsInsideRecord(DosFile& file);
void CloseFile(DosFile& file);

struct SearchRecord {
  std::string name;  // code page 866
  std::uint8_t attributes = 0;
  std::uint64_t size = 0;
};

// DOS find first: the first entry matching pattern ("*" and "?" as DOS
// matches them, any letter case) in the pattern's directory. Normal files
// always match; hidden (a name beginning with ".") and directory entries
// only when the mask asks for them.
int FindFirst(std::string_view pattern, std::uint8_t attributeMask, SearchRecord& found);
// Creates a new directory; an entry of that name is access denied.
int MakeDirectory(std::string_view name);
// Whether the name's entry is a symbolic link, which nothing is written
// through.
bool IsLink(std::string_view name);
