#include "platform/file_commit.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <set>
#include <vector>

#include "platform/file_syscalls.h"
#include "platform/internal.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kJournalMagic[4] = {'M', 'G', 'J', '1'};
constexpr std::size_t kMaxJournalBytes = 1 << 16;

// One file of a commit: where it goes, and what it must hold. A file
// patched in place gets `tail` at `offset`; a replaced one comes whole from
// its temporary file.
struct JournalEntry {
  std::string path;  // relative to the current directory, "/" between parts
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;
  bool inPlace = false;
  std::uint64_t offset = 0;
  Bytes tail;
};

// A tail the journal holds for a file written in place; a larger change
// goes through a temporary file.
constexpr std::size_t kMostTailBytes = 8192;

std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (const std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

std::string Host(const std::string& relative) { return CurrentHostDirectory() + "/" + relative; }

std::string DirectoryOf(const std::string& relative) {
  const auto slash = relative.rfind('/');
  return slash == std::string::npos ? "" : relative.substr(0, slash);
}

std::string PartialOf(const std::string& relative) {
  const auto slash = relative.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : relative.substr(0, slash + 1);
  const std::string entry = slash == std::string::npos ? relative : relative.substr(slash + 1);
  return dir + "." + entry + kPartialSuffix;
}

std::string JournalPath() { return Host(kJournalName); }

void PutNumber(Bytes& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

Bytes EncodeJournal(const std::vector<JournalEntry>& entries) {
  Bytes out(kJournalMagic, kJournalMagic + 4);
  PutNumber(out, entries.size(), 4);
  for (const JournalEntry& e : entries) {
    PutNumber(out, e.path.size(), 2);
    out.insert(out.end(), e.path.begin(), e.path.end());
    PutNumber(out, e.size, 8);
    PutNumber(out, e.checksum, 8);
    PutNumber(out, e.inPlace, 1);
    PutNumber(out, e.offset, 8);
    PutNumber(out, e.tail.size(), 4);
    out.insert(out.end(), e.tail.begin(), e.tail.end());
  }
  PutNumber(out, Fnv1a(out), 8);
  return out;
}

// Reads little-endian numbers and strings, refusing to run past the end.
struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  bool ok = true;

  std::uint64_t Number(int size) {
    std::uint64_t v = 0;
    if (at + static_cast<std::size_t>(size) > bytes.size()) ok = false;
    for (int i = 0; ok && i < size; ++i) v |= std::uint64_t{bytes[at++]} << (8 * i);
    return v;
  }
  std::string Text(std::size_t size) {
    if (at + size > bytes.size()) ok = false;
    if (!ok) return {};
    std::string s(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
    return s;
  }
};

// A path of the journal that stays inside the current directory.
bool SafePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// The journal's entries; nothing when it is cut short or damaged, which
// means the commit never happened.
std::optional<std::vector<JournalEntry>> DecodeJournal(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 16 || !std::equal(kJournalMagic, kJournalMagic + 4, bytes.begin())) return std::nullopt;
  const auto body = bytes.first(bytes.size() - 8);
  Reader tail{bytes, bytes.size() - 8};
  if (tail.Number(8) != Fnv1a(body)) return std::nullopt;
  Reader r{body, 4};
  std::vector<JournalEntry> entries(r.Number(4));
  if (entries.size() > 64) return std::nullopt;
  for (JournalEntry& e : entries) {
    e.path = r.Text(r.Number(2));
    e.size = r.Number(8);
    e.checksum = r.Number(8);
    e.inPlace = r.Number(1) != 0;
    e.offset = r.Number(8);
    const std::string tail = r.Text(r.Number(4));
    e.tail.assign(tail.begin(), tail.end());
    if (!SafePath(e.path) || e.offset + e.tail.size() > e.size) return std::nullopt;
  }
  if (!r.ok || r.at != body.size()) return std::nullopt;
  return entries;
}

std::size_t CommonPrefix(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

CommitResult ResultOf(int error) {
  switch (error) {
    case 0: return CommitResult::kDone;
    case ENOSPC:
    case EDQUOT: return CommitResult::kDiskFull;
    case EROFS:
    case EACCES:
    case EPERM: return CommitResult::kReadOnly;
    default: return CommitResult::kFailed;
  }
}

int SyncDirectories(const std::vector<JournalEntry>& entries) {
  std::set<std::string> dirs;
  for (const JournalEntry& e : entries) dirs.insert(DirectoryOf(e.path));
  for (const std::string& d : dirs)
    if (const int error = SyncDirectory(d.empty() ? CurrentHostDirectory() : Host(d))) return error;
  return 0;
}

// Renames every temporary file that is still there over its file, syncs
// the directories and removes the journal. A temporary file that does not
// hold what the journal says is not used.
int RollForward(const std::vector<JournalEntry>& entries) {
  for (const JournalEntry& e : entries) {
    if (e.inPlace) {
      // Written again whether or not it was before the interruption.
      if (const int error = PatchAndSyncFile(Host(e.path), e.offset, e.tail, e.size)) return error;
      continue;
    }
    const std::string partial = Host(PartialOf(e.path));
    Bytes bytes;
    const int read = ReadSmallFile(partial, e.size, bytes);
    if (read == ENOENT) continue;  // renamed before the interruption
    // mend: a temporary file that could not be read was removed, and its
    // file left as before while the others were replaced.
    if (read != 0 && read != EFBIG) return read;
    if (read == 0 && bytes.size() == e.size && Fnv1a(bytes) == e.checksum) {
      if (const int error = RenameEntry(partial, Host(e.path))) return error;
    } else {
      ::unlink(partial.c_str());
    }
  }
  if (const int error = SyncDirectories(entries)) return error;
  ::unlink(JournalPath().c_str());
  return 0;
}

// Removes the temporary files of a commit that never happened: in the
// current directory and in the directories in it.
void SweepPartials() {
  const auto sweep = [](const std::string& dir, bool descend) {
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return std::vector<std::string>{};
    std::vector<std::string> subdirs;
    while (const dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n == "." || n == "..") continue;
      const std::string path = dir + "/" + n;
      const bool partial = n.size() > sizeof kPartialSuffix && n.front() == '.' &&
                           n.compare(n.size() - (sizeof kPartialSuffix - 1), std::string::npos, kPartialSuffix) == 0;
      struct stat st {};
      if (lstat(path.c_str(), &st) != 0) continue;
      if (partial && S_ISREG(st.st_mode)) ::unlink(path.c_str());
      else if (descend && S_ISDIR(st.st_mode)) subdirs.push_back(path);
    }
    closedir(d);
    return subdirs;
  };
  for (const std::string& sub : sweep(CurrentHostDirectory(), true)) sweep(sub, false);
}

void RollBack() {
  ::unlink(JournalPath().c_str());
  SweepPartials();
}
}  // namespace

CommitResult BeginWorldChange(HeldLock& worldLock) {
  switch (LockWorld(worldLock)) {
    case LockResult::kHeld: break;
    case LockResult::kBusy: return CommitResult::kBusy;
    case LockResult::kFailed: return CommitResult::kFailed;
  }
  Bytes journal;
  const int read = ReadSmallFile(JournalPath(), kMaxJournalBytes, journal);
  // mend: a journal that could not be read was taken for none, so its
  // temporary files were swept and a commit perhaps left half done; it
  // stays, with them, and the change is refused.
  if (read != 0 && read != ENOENT && read != EFBIG) return CommitResult::kFailed;
  if (const auto entries = read == 0 ? DecodeJournal(journal) : std::nullopt) {
    // mend: a roll-forward that failed swept away the temporary files it
    // had still to rename, so the one after it left the step half done.
    const int error = RollForward(*entries);
    if (error == 0) SweepPartials();
    return ResultOf(error);
  }
  RollBack();
  return CommitResult::kDone;
}

namespace {
// mend: the model's files were written in place, one after the other, so a
// step cut off left a month half written; now all or nothing.
CommitResult ReplaceFiles(const HeldLock& worldLock, std::span<const FileReplacement> files) {
  if (!worldLock.held()) return CommitResult::kFailed;
  std::vector<JournalEntry> entries;
  const std::size_t rootLength = CurrentHostDirectory().size();
  for (const FileReplacement& f : files) {
    const HostName where = ResolveForWriting(f.name);
    if (where.error != 0) return CommitResult::kFailed;
    const std::string dir = where.dir.size() > rootLength ? where.dir.substr(rootLength + 1) + "/" : "";
    JournalEntry e{.path = dir + where.entry,
                   .size = f.bytes.size(),
                   .checksum = Fnv1a(f.bytes),
                   .inPlace = false,
                   .offset = 0,
                   .tail = {}};
    const std::size_t kept = CommonPrefix(f.before, f.bytes);
    if (!f.before.empty() && kept >= f.before.size() / 2 && f.bytes.size() - kept <= kMostTailBytes) {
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
    const CommitResult reserved = ResultOf(ReserveSpace(Host(e.path), e.size));
    if (reserved == CommitResult::kFailed) e.inPlace = false;
    else if (reserved != CommitResult::kDone) return reserved;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (entries[i].inPlace) continue;
    if (const int error = WriteAndSyncFile(Host(PartialOf(entries[i].path)), files[i].bytes)) {
      RollBack();
      return ResultOf(error);
    }
  }
  const std::string journalPartial = Host(PartialOf(kJournalName));
  int error = WriteAndSyncFile(journalPartial, EncodeJournal(entries));
  if (error == 0) error = RenameEntry(journalPartial, JournalPath());
  if (error == 0) error = SyncDirectory(CurrentHostDirectory());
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

CommitResult MakeWorldDirectory(const HeldLock& worldLock, std::string_view dosName) {
  if (!worldLock.held()) return CommitResult::kFailed;
  const HostName where = ResolveForWriting(dosName);
  if (where.error != 0) return CommitResult::kFailed;
  return ResultOf(MakeDirectoryEntry(where.dir + "/" + where.entry));
}
