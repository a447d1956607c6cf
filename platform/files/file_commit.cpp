#include "platform/files/file_commit.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <set>
#include <vector>

#include "platform/cp866.h"
#include "platform/files/commit_journal.h"
#include "platform/files/file_syscalls.h"
#include "platform/internal.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

std::string DirectoryOf(const std::string& relative) {
  const auto slash = relative.rfind('/');
  return slash == std::string::npos ? "" : relative.substr(0, slash);
}

// A DOS name's path relative to the world's directory, its existing
// entries' letter case kept.
std::optional<std::string> WorldPathOf(std::string_view dosName) {
  const HostName where = ResolveForWriting(dosName);
  if (where.error != 0) return std::nullopt;
  const std::size_t rootLength = CurrentHostDirectory().size();
  return (where.dir.size() > rootLength ? where.dir.substr(rootLength + 1) + "/" : "") + where.entry;
}

std::string PartialOf(const std::string& relative) {
  const auto slash = relative.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : relative.substr(0, slash + 1);
  const std::string entry = slash == std::string::npos ? relative : relative.substr(slash + 1);
  return dir + "." + entry + kPartialSuffix;
}

std::size_t CommonPrefix(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

CommitResult ResultOf(int error) {
  switch (error) {
    case 0: return CommitResult::kDone;
    case kEntryInTheWay: return CommitResult::kBlocked;
    case ENOSPC:
    case EDQUOT: return CommitResult::kDiskFull;
    case EROFS:
    case EACCES:
    case EPERM: return CommitResult::kReadOnly;
    case EBADMSG: return CommitResult::kJournalDamaged;
    default: return CommitResult::kFailed;
  }
}

bool IsDirectoryEntry(const std::string& path) { return DirectoryAt(path) == 0; }
bool IsAbsent(const std::string& path) { return DirectoryAt(path) == ENOENT; }

bool IsDirectoryEntryKind(EntryKind kind) {
  return kind == EntryKind::kDirectoryMade || kind == EntryKind::kDirectoryMoved;
}

// The directories the entries changed, as they are named once every
// directory has moved.
int SyncDirectories(const std::vector<JournalEntry>& entries) {
  const auto afterMoves = [&](std::string dir) {
    for (const JournalEntry& e : entries)
      if (e.kind == EntryKind::kDirectoryMoved && dir == e.path) dir = e.movedTo;
    return dir;
  };
  std::set<std::string> dirs;
  for (const JournalEntry& e : entries) {
    if (e.kind == EntryKind::kDirectoryMoved) dirs.insert(DirectoryOf(e.movedTo));
    dirs.insert(afterMoves(DirectoryOf(e.path)));
  }
  for (const std::string& d : dirs)
    if (const int error = SyncDirectory(d)) return error;
  return 0;
}

// A directory's old and new names: a directory made comes from its
// temporary name.
std::pair<std::string, std::string> DirectoryRename(const JournalEntry& e) {
  if (e.kind == EntryKind::kDirectoryMade) return {PartialOf(e.path), e.path};
  return {e.path, e.movedTo};
}

// Where an entry's temporary file is now: inside the temporary name of a
// directory the commit makes, until that is renamed.
std::string TemporaryNow(const JournalEntry& e, const std::vector<JournalEntry>& entries) {
  const std::string dir = DirectoryOf(e.path);
  const bool inMade = std::any_of(entries.begin(), entries.end(), [&](const JournalEntry& d) {
    return d.kind == EntryKind::kDirectoryMade && d.path == dir;
  });
  return inMade && IsAbsent(dir) ? PartialOf(PartialOf(dir) + e.path.substr(dir.size())) : PartialOf(e.path);
}

// Holds one entry against the files before anything is written: a file
// patched in place is there with its first part, a temporary file still
// waiting holds what the journal says, a directory is at its old name and
// not at its new one, or the other way round. EBADMSG when they do not
// fit, so that the journal and the files stay as they are for a repair.
int CheckEntry(const JournalEntry& e, const std::vector<JournalEntry>& entries, bool& waiting) {
  waiting = false;
  if (IsDirectoryEntryKind(e.kind)) {
    const auto [from, to] = DirectoryRename(e);
    waiting = IsDirectoryEntry(from) && IsAbsent(to);
    return waiting || (IsAbsent(from) && IsDirectoryEntry(to)) ? 0 : EBADMSG;
  }
  if (e.kind == EntryKind::kInPlace) {
    std::uint64_t size = 0;
    // mend: one that had become a hard link of a file outside the world
    // was patched, and the file outside with it.
    if (const int error = RegularFileSize(e.path, size))
      return error == ENOENT || error == EFBIG || error == EMLINK ? EBADMSG : error;
    return size >= e.offset ? 0 : EBADMSG;
  }
  Bytes bytes;
  const int read = ReadSmallFile(TemporaryNow(e, entries), e.size, bytes);
  if (read == ENOENT) return 0;  // renamed before the interruption
  // mend: a temporary file that could not be read was removed, and its
  // file left as before while the others were replaced.
  if (read != 0 && read != EFBIG) return read;
  // mend: one that did not hold what the journal says was removed, its
  // file left as before while the others were replaced.
  if (read == EFBIG || bytes.size() != e.size || Fnv1a(bytes) != e.checksum) return EBADMSG;
  waiting = true;
  return 0;
}

// Every entry held against the files; which temporary files still wait.
int CheckEntries(const std::vector<JournalEntry>& entries, std::vector<std::uint8_t>& waiting) {
  waiting.assign(entries.size(), 0);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    bool partialThere = false;
    if (const int error = CheckEntry(entries[i], entries, partialThere)) return error;
    waiting[i] = partialThere;
  }
  return 0;
}

// Renames every temporary file that is still there over its file and
// every directory still at its old name, in the journal's order, writes
// the tails, syncs the directories and removes the journal; nothing when
// an entry does not fit its files.
int RollForward(const std::vector<JournalEntry>& entries) {
  std::vector<std::uint8_t> waiting;
  if (const int error = CheckEntries(entries, waiting)) return error;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const JournalEntry& e = entries[i];
    if (IsDirectoryEntryKind(e.kind)) {
      const auto [from, to] = DirectoryRename(e);
      if (waiting[i] != 0)
        if (const int error = MoveDirectoryEntry(from, to)) return error;
    } else if (e.kind == EntryKind::kInPlace) {
      // Written again whether or not it was before the interruption.
      if (const int error = PatchAndSyncFile(e.path, e.offset, e.tail, e.size)) return error;
    } else if (waiting[i] != 0) {
      if (const int error = RenameEntry(PartialOf(e.path), e.path)) return error;
    }
  }
  if (const int error = SyncDirectories(entries)) return error;
  ClearEntry(kJournalName);
  return 0;
}

bool IsPartialName(const std::string& path) {
  const std::string name = path.substr(path.rfind('/') + 1);
  return name.size() > sizeof kPartialSuffix && name.front() == '.' &&
         name.compare(name.size() - (sizeof kPartialSuffix - 1), std::string::npos, kPartialSuffix) == 0;
}

// Removes the temporary files of a commit that never happened, and
// whatever else stands at a temporary name: in the world's directory and
// in the directories in it, a directory the commit was making once the
// temporary files in it are gone.
void SweepPartials() {
  for (const ListedEntry& top : ListDirectory("")) {
    if (top.directory)
      for (const ListedEntry& e : ListDirectory(top.path))
        if (IsPartialName(e.path)) ClearEntry(e.path);
    if (IsPartialName(top.path)) ClearEntry(top.path);
  }
}

// The journal at its name: 0 with its entries, ENOENT when there is none,
// EBADMSG when it is there but does not decode or is no file, or the
// errno of a read that failed.
int ReadJournal(std::vector<JournalEntry>& entries) {
  Bytes journal;
  const int read = ReadSmallFile(kJournalName, kMaxJournalBytes, journal);
  if (read == EFBIG) return EBADMSG;
  if (read != 0) return read;
  auto decoded = DecodeJournal(journal);
  if (!decoded) return EBADMSG;
  entries = std::move(*decoded);
  return 0;
}

void RollBack() {
  ClearEntry(kJournalName);
  SweepPartials();
}
}  // namespace

CommitResult BeginWorldChange(HeldLock& worldLock) {
  ForgetEntryInTheWay();  // what stood in the way of an earlier change
  switch (LockWorld(worldLock)) {
    case LockResult::kHeld: break;
    case LockResult::kBusy: return CommitResult::kBusy;
    case LockResult::kFailed: return CommitResult::kFailed;
  }
  std::vector<JournalEntry> entries;
  const int read = ReadJournal(entries);
  if (read == ENOENT) {
    RollBack();
    return CommitResult::kDone;
  }
  // mend: a journal that could not be read was taken for none, so its
  // temporary files were swept and a commit perhaps left half done; it
  // stays, with them, and the change is refused.
  // mend: one that is there but does not decode (damaged after its commit,
  // or no journal at all) was taken for none in the same way, which left a
  // month's files half of one month and half of the next without a word.
  if (read != 0) return read == EBADMSG ? CommitResult::kJournalDamaged : CommitResult::kFailed;
  // mend: a roll-forward that failed swept away the temporary files it
  // had still to rename, so the one after it left the step half done.
  const int error = RollForward(entries);
  if (error == 0) SweepPartials();
  return ResultOf(error);
}

CommitResult PendingCommit() {
  std::vector<JournalEntry> entries;
  std::vector<std::uint8_t> waiting;
  int error = ReadJournal(entries);
  if (error == ENOENT) return CommitResult::kDone;
  if (error == 0) error = CheckEntries(entries, waiting);
  if (error == 0) return CommitResult::kPending;
  return error == EBADMSG ? CommitResult::kJournalDamaged : CommitResult::kFailed;
}

namespace {
JournalEntry DirectoryEntry(EntryKind kind, const std::string& path, const std::string& movedTo) {
  return {.path = path, .size = 0, .checksum = 0, .kind = kind, .offset = 0, .tail = {}, .movedTo = movedTo};
}

// The journal's path of a DOS name ("PRS1/Faza.dat"). A directory of it
// that is not there is added to `made`, for the commit to make; anything
// else in its place (a link, a file) is in the way.
int PathInWorld(std::string_view dosName, std::vector<std::string>& made, std::string& path) {
  if (const std::optional<std::string> there = WorldPathOf(dosName)) {
    path = *there;
    return 0;
  }
  const std::size_t slash = dosName.rfind('\\');
  if (slash == std::string_view::npos || slash + 1 == dosName.size()) return EINVAL;
  const std::optional<std::string> dir = WorldPathOf(dosName.substr(0, slash));
  if (!dir || dir->find('/') != std::string::npos) return EINVAL;
  if (const int there = DirectoryAt(*dir); there != ENOENT) return there == 0 ? EINVAL : there;
  if (std::find(made.begin(), made.end(), *dir) == made.end()) made.push_back(*dir);
  path = *dir + "/" + Cp866ToUtf8(dosName.substr(slash + 1));
  return 0;
}

// Where a path's temporary file is written: in a directory the commit
// makes, inside that directory's temporary name.
std::string WrittenAt(const std::string& path, const std::vector<std::string>& made) {
  const std::string dir = DirectoryOf(path);
  if (std::find(made.begin(), made.end(), dir) == made.end()) return PartialOf(path);
  return PartialOf(PartialOf(dir) + path.substr(dir.size()));
}

// A move of a directory that is there (never a link) to a name that is
// not; anything else at the old name or the new one is in the way.
int MoveEntry(const DirectoryMove& move, std::vector<std::string>& made, std::vector<JournalEntry>& moved) {
  std::string from, to;
  if (const int error = PathInWorld(move.from, made, from)) return error;
  if (const int error = PathInWorld(move.to, made, to)) return error;
  if (!IsCommitPath(from) || !IsCommitPath(to)) return EINVAL;
  if (const int there = DirectoryAt(from); there != 0) return there == ENOENT ? EINVAL : there;
  if (const int there = DirectoryAt(to); there != ENOENT) return there == 0 ? EINVAL : there;
  moved.push_back(DirectoryEntry(EntryKind::kDirectoryMoved, from, to));
  return 0;
}

// mend: the model's files were written in place, one after the other, so a
// step cut off left a month half written; now all or nothing.
// mend: a removed player's directory was moved aside apart from the
// registry's commit, so a removal cut off left his record naming a
// directory no longer there; the move is in the journal.
CommitResult ReplaceFiles(const HeldLock& worldLock, std::span<const FileReplacement> files,
                          std::span<const DirectoryMove> moves) {
  if (!worldLock.held()) return CommitResult::kFailed;
  std::vector<std::string> made;
  std::vector<JournalEntry> moved;
  for (const DirectoryMove& m : moves)
    if (const int error = MoveEntry(m, made, moved)) return ResultOf(error);
  std::vector<JournalEntry> entries;
  std::size_t tails = 0;
  for (const FileReplacement& f : files) {
    std::string path;
    if (const int error = PathInWorld(f.name, made, path)) return ResultOf(error);
    if (!IsCommitPath(path) || f.bytes.size() > kMostCommitFileBytes) return CommitResult::kFailed;
    // mend: a directory at a file's name stopped its rename after the
    // commit, so the step stayed half in place, its box promising that the
    // next start would finish it; it is named before anything is written.
    if (const int error = NoDirectoryAt(path)) return ResultOf(error);
    JournalEntry e{.path = path,
                   .size = f.bytes.size(),
                   .checksum = Fnv1a(f.bytes),
                   .kind = EntryKind::kReplaced,
                   .offset = 0,
                   .tail = {},
                   .movedTo = {}};
    // A file in a directory that moves comes whole.
    const bool dirMoves =
        std::any_of(moved.begin(), moved.end(), [&](const JournalEntry& m) { return m.path == DirectoryOf(e.path); });
    const std::size_t kept = CommonPrefix(f.before, f.bytes);
    const std::size_t tail = f.bytes.size() - kept;
    if (!dirMoves && !f.before.empty() && kept >= f.before.size() / 2 && tail <= kMostTailBytes &&
        tails + tail <= kMostTailsBytes) {
      tails += tail;
      e.kind = EntryKind::kInPlace;
      e.offset = kept;
      e.tail.assign(f.bytes.begin() + static_cast<std::ptrdiff_t>(kept), f.bytes.end());
    }
    entries.push_back(std::move(e));
  }
  // What the journal cannot hold is refused before anything is written.
  if (made.size() + entries.size() + moved.size() > kMostJournalEntries) return CommitResult::kFailed;
  // Before the commit: a failure leaves the world as it was. A file patched
  // in place has its blocks reserved first: after the commit no write may
  // find the disk full.
  for (JournalEntry& e : entries) {
    if (e.kind != EntryKind::kInPlace) continue;
    // A file system that cannot reserve, a file that another name shares
    // (or any other failure than a full or read-only disk) has the file go
    // through a temporary one instead.
    // mend: such an entry kept its tail and offset, so its journal did not
    // decode and a commit cut off after it stayed refused as damaged.
    const CommitResult reserved = ResultOf(ReserveSpace(e.path, e.size));
    if (reserved == CommitResult::kFailed) {
      e.kind = EntryKind::kReplaced;
      e.offset = 0;
      e.tail.clear();
    } else if (reserved != CommitResult::kDone) {
      return reserved;
    }
  }
  int error = 0;
  for (std::size_t d = 0; d < made.size() && error == 0; ++d) error = MakeDirectoryEntry(PartialOf(made[d]));
  for (std::size_t i = 0; i < files.size() && error == 0; ++i)
    if (entries[i].kind == EntryKind::kReplaced)
      error = WriteAndSyncFile(WrittenAt(entries[i].path, made), files[i].bytes);
  // The temporary files' names last before the journal that names them: a
  // power cut must not leave a journal whose files never reached the disk.
  std::set<std::string> written = {""};
  for (std::size_t d = 0; d < made.size(); ++d) written.insert(PartialOf(made[d]));
  for (const JournalEntry& e : entries)
    if (e.kind == EntryKind::kReplaced) written.insert(DirectoryOf(WrittenAt(e.path, made)));
  for (auto d = written.begin(); d != written.end() && error == 0; ++d) error = SyncDirectory(*d);
  // The journal: the directories made first, the files' renames, then the
  // moves, so a file is in place before its directory moves.
  std::vector<JournalEntry> journal;
  for (const std::string& d : made) journal.push_back(DirectoryEntry(EntryKind::kDirectoryMade, d, {}));
  journal.insert(journal.end(), entries.begin(), entries.end());
  journal.insert(journal.end(), moved.begin(), moved.end());
  const std::string journalPartial = PartialOf(kJournalName);
  if (error == 0) error = WriteAndSyncFile(journalPartial, EncodeJournal(journal));
  if (error == 0) error = RenameEntry(journalPartial, kJournalName);
  if (error == 0) error = SyncDirectory("");
  if (error != 0) {
    RollBack();
    return ResultOf(error);
  }
  // After it: the commit is finished, now or by the next start.
  if (RollForward(journal) == 0 || RollForward(journal) == 0) return CommitResult::kDone;
  return CommitResult::kPending;
}
}  // namespace

CommitResult CommitFiles(const HeldLock& worldLock, std::span<const FileReplacement> files,
                         std::span<const DirectoryMove> moves) {
  const CommitResult result = ReplaceFiles(worldLock, files, moves);
  if (result == CommitResult::kDone) NotifyFilesCommitted();
  return result;
}

std::string BlockingEntry() {
  std::string dosName = Utf8ToCp866(EntryInTheWay());
  std::replace(dosName.begin(), dosName.end(), '/', '\\');
  return dosName;
}
