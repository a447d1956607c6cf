// Replacing several files of the world at once, all or nothing, whatever
// happens meanwhile (the process killed, the power lost, the disk full).
//
// How: each new file is written under a temporary name beside the file it
// replaces (".Faza.dat.partial") and synced, and so are the directories
// that hold the temporary files; then a journal naming every
// file with its size and checksum is written, synced, and renamed into
// place (".macrogame-journal" in the current directory), and the directory
// synced: that rename is the commit. Then every temporary file is renamed
// over its file, the directories are synced, and the journal is removed.
// A file that grows keeps its first part: the journal holds its new tail,
// which is written in place and synced only after the commit, so a
// commit cut off writes it again and one never made leaves it untouched.
//
// What callers guarantee:
//  - They hold the world's lock (platform/files/file_locks.h) from before they
//    read what they base the new files on until the commit has returned,
//    and took it through BeginWorldChange.
//  - The names are DOS names relative to the current directory, of regular
//    files or of files not there yet; at most one level of directories (a
//    player directory). A directory not there is made by the commit: under
//    a temporary name (".PRS3.partial"), renamed into place with the rest.
//  - A directory the commit moves (a removed player's) is a directory, never
//    a link, and its new name is not there; files in it are named by its old
//    name and replaced whole.
//
// Every path of the commit and of the recovery is resolved from the
// current directory a part at a time, never through a symbolic link: a
// link where a directory must be stops it (kBlocked), as it stops an
// ordinary step, so no file outside the world is ever written or renamed,
// whatever a journal names. Whatever stands at a temporary name (a file
// left by an earlier run, a link, a named pipe, an empty directory) is
// removed before the file is made new there.
//  - Nothing but this protocol writes the world's files meanwhile.
//
// What it promises, on a file system whose fsync and rename keep their
// word (ext4, xfs, tmpfs):
//  - kDone: every file holds its new bytes, and every directory is at its
//    new name, durably.
//  - Any other result before the commit: every file and directory as
//    before, and no temporary file left.
//  - Killed or powered off at any instant: the next BeginWorldChange (every
//    start in play mode makes one) finds the world as before (no journal:
//    the temporary files and directories are removed) or finishes the renames (a whole
//    journal), so the files are all as before or all as after, with no
//    word from the player. One that cannot finish, or cannot read the
//    journal or a temporary file (a failing device), leaves the journal
//    and the temporary files for the next, and gives kFailed or why. A
//    journal that is there but damaged is never taken for none: nothing
//    is touched, and the result is kJournalDamaged.
//  - A rename or sync that fails after the commit is retried at once; if it
//    fails again the result is kPending and the journal stays, so the next
//    BeginWorldChange finishes the commit.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/file_locks.h"

struct FileReplacement {
  std::string name;  // DOS name, code page 866
  std::span<const std::uint8_t> bytes;
  // What the file holds now, when the caller read it under the world's lock.
  // A file that keeps most of it (one that grows by a month) is then written
  // in place from its first changed byte, that tail held in the journal,
  // instead of through a temporary file.
  std::span<const std::uint8_t> before{};
};

enum class CommitResult {
  kDone,
  kPending,  // committed, but the files are in place only after the next BeginWorldChange
  kDiskFull,
  kReadOnly,
  kBusy,
  // A journal is there that cannot be carried out: it does not decode, or
  // does not fit the files it names. It and every file stay for a repair.
  kJournalDamaged,
  kBlocked,  // an entry of the world stands in the way: BlockingEntry() names it
  kFailed,
};

// A directory of the world moved to another name in it ("PRS1" to
// "REMOVED\PRS1.1"), DOS names. The journal holds the move, after the
// files' renames: the files in it are in place before it moves.
struct DirectoryMove {
  std::string from;
  std::string to;
};

// Takes the world's lock and finishes, or undoes, a commit that was cut off.
CommitResult BeginWorldChange(HeldLock& worldLock);

// What the next BeginWorldChange would find, without the lock and writing
// nothing: no commit (kDone), one it finishes (kPending), one it refuses
// (kJournalDamaged), or a journal or temporary file it cannot read
// (kFailed). For the tools that check a world.
CommitResult PendingCommit();

CommitResult CommitFiles(const HeldLock& worldLock, std::span<const FileReplacement> files,
                         std::span<const DirectoryMove> moves = {});

// What the last kBlocked was about, as a DOS name (code page 866, "\"
// between parts): a link or a file where a directory must be, a directory
// at a file's name, or what stood at a temporary name and could not be
// removed (a directory that holds something).
std::string BlockingEntry();

// The journal's and the temporary files' host names, for the tests' and
// the tools' lists of what the program may leave in a world.
inline constexpr char kJournalName[] = ".macrogame-journal";
inline constexpr char kPartialSuffix[] = ".partial";
