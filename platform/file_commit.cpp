#include "platform/file_commit.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <set>
#include <vector>

#include "platform/commit_journal.h"
#include "platform/cp866.h"
#include "platform/file_syscalls.h"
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

int SyncDirectories(const std::vector<JournalEntry>& entries) {
  std::set<std::string> dirs;
  for (const JournalEntry& e : entries) dirs.insert(DirectoryOf(e.path));
  for (const std::string& d : dirs)
    if (const int error = SyncDirectory(d)) return error;
  return 0;
}

// Holds one entry against the files before anything is written: a file
// patched in place is there with its first part, a temporary file still
// waiting holds what the journal says. EBADMSG when they do not fit, so
// that the journal and the files stay as they are for a repair.
int CheckEntry(const JournalEntry& e, bool& waiting) {
  waiting = false;
  if (e.inPlace) {
    std::uint64_t size = 0;
    if (const int error = RegularFileSize(e.path, size)) return error == ENOENT || error == EFBIG ? EBADMSG : error;
    return size >= e.offset ? 0 : EBADMSG;
  }
  Bytes bytes;
  const int read = ReadSmallFile(PartialOf(e.path), e.size, bytes);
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
    if (const int error = CheckEntry(entries[i], partialThere)) return error;
    waiting[i] = partialThere;
  }
  return 0;
}

// Renames every temporary file that is still there over its file, writes
// the tails, syncs the directories and removes the journal; nothing when
// an entry does not fit its files.
int RollForward(const std::vector<JournalEntry>& entries) {
  std::vector<std::uint8_t> waiting;
  if (const int error = CheckEntries(entries, waiting)) return error;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const JournalEntry& e = entries[i];
    // Written again whether or not it was before the interruption.
    if (e.inPlace) {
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
// in the directories in it.
void SweepPartials() {
  for (const WorldEntry& top : ListDirectory("")) {
    if (IsPartialName(top.path)) ClearEntry(top.path);
    else if (top.directory)
      for (const WorldEntry& e : ListDirectory(top.path))
        if (IsPartialName(e.path)) ClearEntry(e.path);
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
// mend: the model's files were written in place, one after the other, so a
// step cut off left a month half written; now all or nothing.
CommitResult ReplaceFiles(const HeldLock& worldLock, std::span<const FileReplacement> files) {
  // What the journal cannot hold is refused before anything is written.
  if (!worldLock.held() || files.size() > kMostJournalEntries) return CommitResult::kFailed;
  std::vector<JournalEntry> entries;
  std::size_t tails = 0;
  for (const FileReplacement& f : files) {
    const std::optional<std::string> path = WorldPathOf(f.name);
    if (!path || f.bytes.size() > kMostCommitFileBytes) return CommitResult::kFailed;
    JournalEntry e{.path = *path,
                   .size = f.bytes.size(),
                   .checksum = Fnv1a(f.bytes),
                   .inPlace = false,
                   .offset = 0,
                   .tail = {}};
    if (!IsCommitPath(e.path)) return CommitResult::kFailed;
    const std::size_t kept = CommonPrefix(f.before, f.bytes);
    const std::size_t tail = f.bytes.size() - kept;
    if (!f.before.empty() && kept >= f.before.size() / 2 && tail <= kMostTailBytes && tails + tail <= kMostTailsBytes) {
      tails += tail;
      e.inPlace = true;
      e.offset = kept;
      e.tail.assign(f.bytes.begin() + static_cast<std::ptrdiff_t>(kept), f.bytes.end());
    }
    entries.push_back(std::move(e));
  }
  // Before the commit: a failure leaves the world as it was. A file patched
  // in place has its blocks reserved first: after the commit no write may
  // find the disk full.
  for (JournalEntry& e : entries) {
    if (!e.inPlace) continue;
    // A file system that cannot reserve (or any other failure than a full
    // or read-only disk) has the file go through a temporary one instead.
    const CommitResult reserved = ResultOf(ReserveSpace(e.path, e.size));
    if (reserved == CommitResult::kFailed) e.inPlace = false;
    else if (reserved != CommitResult::kDone) return reserved;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (entries[i].inPlace) continue;
    if (const int error = WriteAndSyncFile(PartialOf(entries[i].path), files[i].bytes)) {
      RollBack();
      return ResultOf(error);
    }
  }
  const std::string journalPartial = PartialOf(kJournalName);
  int error = WriteAndSyncFile(journalPartial, EncodeJournal(entries));
  if (error == 0) error = RenameEntry(journalPartial, kJournalName);
  if (error == 0) error = SyncDirectory("");
  if (error != 0) {
    RollBack();
    return ResultOf(error);
  }
  // After it: the commit is finished, now or by the next start.
  if (RollForward(entries) == 0 || RollForward(entries) == 0) return CommitResult::kDone;
  return CommitResult::kPending;
}
}  // namespace

CommitResult CommitFiles(const HeldLock& worldLock, std::span<const FileReplacement> files) {
  const CommitResult result = ReplaceFiles(worldLock, files);
  if (result == CommitResult::kDone) NotifyFilesCommitted();
  return result;
}

std::string BlockingEntry() {
  std::string dosName = Utf8ToCp866(EntryInTheWay());
  std::replace(dosName.begin(), dosName.end(), '/', '\\');
  return dosName;
}

CommitResult MakeWorldDirectory(const HeldLock& worldLock, std::string_view dosName) {
  if (!worldLock.held()) return CommitResult::kFailed;
  const std::optional<std::string> path = WorldPathOf(dosName);
  return path ? ResultOf(MakeDirectoryEntry(*path)) : CommitResult::kFailed;
}
