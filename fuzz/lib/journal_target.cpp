// The journal's decoding and the recovery at a start in play mode, on a
// hostile world. The input: a choice byte (0 the journal as it is, 1 its
// hash made right, 2 also each whole file's size and checksum made those of
// its temporary file in the world), the journal, then entries of the world,
// each part a name's number (kNames), a kind (WorldEntryKind) and a file's
// bytes.
// Whatever they hold, the start writes nothing beside the world, leaves no
// descriptor open, and ends
//  - with the commit finished: every file of the journal as it says, no
//    journal and no temporary file left, nothing else touched, and a
//    second start finds nothing to do;
//  - or, with a journal that does not decode or fit its files, refused with
//    the world exactly as it was;
//  - or, refused for another reason, with nothing lost: the journal kept,
//    every file it names as before or as it says (its temporary file kept
//    until then), and nothing else touched.
// A journal that makes or moves directories is held to the same, but for
// where each file of it ends: only what lies outside the directories it
// names is compared entry by entry.
#include <algorithm>
#include <array>
#include <set>

#include "fuzz/lib/fuzz_input.h"
#include "fuzz/lib/fuzz_world.h"
#include "platform/files/commit_journal.h"
#include "platform/files/file_commit.h"

namespace {
constexpr std::array<const char*, 19> kNames = {
    "Pl.dat",         "Headers.Rep",          "PRS1",          "PRS1/Faza.dat",
    "PRS1/Reports.prz", "PRS1/Model.dat",     "PRS1/.Faza.dat.partial", "PRS1/.Model.dat.partial",
    ".Pl.dat.partial", ".macrogame-journal.partial", "PRS2/Faza.dat", "PRS2/.Faza.dat.partial",
    "PRS9",           "PRS9/victim.txt",      ".macrogame-journal",     "REMOVED/PRS3/PlHis.prz",
    ".PRS2.partial",  ".PRS2.partial/.Faza.dat.partial", "REMOVED",
};

std::string PartialOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t at = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, at) + "." + path.substr(at) + kPartialSuffix;
}

bool IsPartialName(const std::string& path) {
  const std::string name = path.substr(path.rfind('/') + 1);
  return name.size() > sizeof kPartialSuffix && name.front() == '.' && name.ends_with(kPartialSuffix);
}

std::size_t Depth(const std::string& path) { return static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')); }

const TreeEntry* Find(const WorldTree& tree, const std::string& path) {
  const auto it = tree.find(path);
  return it == tree.end() ? nullptr : &it->second;
}

bool IsFile(const TreeEntry* e) { return e != nullptr && e->type == std::filesystem::file_type::regular; }

// The world of the input's entries; one below a name that is no directory
// is left out (it cannot be made, or would be made through a link).
WorldFiles WorldOf(FuzzInput& input) {
  WorldFiles files;
  for (FuzzBytes part = input.Part(); !part.empty(); part = input.Part()) {
    const std::string name = kNames[part[0] % kNames.size()];
    const auto kind = static_cast<WorldEntryKind>(part.size() > 1 ? part[1] % 5 : 0);
    WorldEntry entry(kind);
    if (kind == WorldEntryKind::File && part.size() > 2) entry.content.assign(part.begin() + 2, part.end());
    files.insert_or_assign(name, entry);
  }
  std::erase_if(files, [&](const auto& e) {
    for (std::size_t slash = e.first.find('/'); slash != std::string::npos; slash = e.first.find('/', slash + 1)) {
      const auto parent = files.find(e.first.substr(0, slash));
      if (parent != files.end() && parent->second.kind != WorldEntryKind::Directory) return true;
    }
    return false;
  });
  return files;
}

// The journal as the choice byte makes it.
Bytes Sealed(std::uint8_t choice, FuzzBytes raw, const WorldFiles& partials) {
  Bytes journal(raw.begin(), raw.end());
  if (choice % 3 == 0 || journal.size() < 16) return journal;
  const std::uint64_t hash = Fnv1a(std::span(journal).first(journal.size() - 8));
  for (int i = 0; i < 8; ++i) journal[journal.size() - 8 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(hash >> (8 * i));
  if (choice % 3 == 1) return journal;
  auto entries = DecodeJournal(journal);
  if (!entries) return journal;
  for (JournalEntry& e : *entries) {
    // Beside its file, or inside the temporary name of a directory made new.
    const std::size_t slash = e.path.find('/');
    const std::string inNewDirectory = slash == std::string::npos ? "" : PartialOf(PartialOf(e.path.substr(0, slash)) + e.path.substr(slash));
    for (const std::string& name : {PartialOf(e.path), inNewDirectory}) {
      const auto partial = partials.find(name);
      if (e.kind != EntryKind::kReplaced || partial == partials.end() || partial->second.kind != WorldEntryKind::File) continue;
      e.size = partial->second.content.size();
      e.checksum = Fnv1a(partial->second.content);
    }
  }
  return EncodeJournal(*entries);
}

// What a journal entry's file holds when its commit is finished.
void RequireFinished(const JournalEntry& e, const WorldTree& before, const WorldTree& after) {
  const TreeEntry* now = Find(after, e.path);
  const TreeEntry* was = Find(before, e.path);
  if (e.kind == EntryKind::kInPlace) {
    Require(IsFile(now) && now->content.size() == e.size, e.path + " not patched to its size");
    Require(std::equal(e.tail.begin(), e.tail.end(), now->content.begin() + static_cast<std::ptrdiff_t>(e.offset)),
            e.path + " does not hold its tail");
    Require(IsFile(was) && std::equal(was->content.begin(), was->content.begin() + static_cast<std::ptrdiff_t>(e.offset),
                                      now->content.begin()),
            e.path + " lost its kept part");
    return;
  }
  const TreeEntry* partial = Find(before, PartialOf(e.path));
  if (IsFile(partial) && partial->content.size() == e.size && Fnv1a(partial->content) == e.checksum)
    Require(IsFile(now) && now->content == partial->content, e.path + " is not its temporary file");
  else
    Require((now == nullptr) == (was == nullptr) && (now == nullptr || *now == *was), e.path + " changed without a temporary file");
}

// A refused start, by a journal that cannot be carried out through: each
// file either as before or as the journal says, its temporary file kept
// until then.
void RequireNothingLost(const JournalEntry& e, const WorldTree& before, const WorldTree& after) {
  if (e.kind == EntryKind::kInPlace) {
    const TreeEntry* was = Find(before, e.path);
    const TreeEntry* now = Find(after, e.path);
    if (!IsFile(was) || was->content.size() < e.offset) return;
    const auto kept = static_cast<std::ptrdiff_t>(e.offset);
    Require(IsFile(now) && now->content.size() >= e.offset &&
                std::equal(was->content.begin(), was->content.begin() + kept, now->content.begin()),
            e.path + " lost its kept part");
    return;
  }
  const TreeEntry* partial = Find(before, PartialOf(e.path));
  if (!IsFile(partial)) return;
  const TreeEntry* partialNow = Find(after, PartialOf(e.path));
  const TreeEntry* now = Find(after, e.path);
  Require((partialNow != nullptr && *partialNow == *partial) || (IsFile(now) && now->content == partial->content),
          PartialOf(e.path) + " was lost before it was put in place");
}

bool IsDirectoryKind(EntryKind kind) { return kind == EntryKind::kDirectoryMade || kind == EntryKind::kDirectoryMoved; }

// What the journal names: its files with their temporary names, and the
// directories it makes or moves, at either name, with all they hold.
struct Named {
  std::set<std::string> paths;
  std::vector<std::string> directories;

  explicit Named(const std::vector<JournalEntry>& entries) {
    for (const JournalEntry& e : entries) {
      paths.insert({e.path, PartialOf(e.path)});
      if (IsDirectoryKind(e.kind)) directories.insert(directories.end(), {e.path, PartialOf(e.path), e.movedTo});
    }
  }
  bool Holds(const std::string& path) const {
    return paths.contains(path) || std::any_of(directories.begin(), directories.end(), [&](const std::string& d) {
             return !d.empty() && (path == d || path.starts_with(d + "/") || d.starts_with(path + "/"));
           });
  }
  bool MovesDirectories() const { return !directories.empty(); }
};

// Every entry the journal does not name, nor a temporary name, is as it was.
void RequireOthersKept(const Named& named, const WorldTree& before, const WorldTree& after) {
  const auto other = [&](const std::string& path) {
    return !named.Holds(path) && path != kJournalName && !(IsPartialName(path) && Depth(path) <= 1);
  };
  for (const auto& [path, entry] : before)
    if (other(path)) Require(Find(after, path) != nullptr && *Find(after, path) == entry, path + " was changed");
  for (const auto& [path, entry] : after)
    if (other(path)) Require(before.contains(path), path + " was created");
}

CommitResult StartOnce() {
  HeldLock world;
  return BeginWorldChange(world);
}
}  // namespace

void FuzzJournal(FuzzBytes bytes) {
  FuzzInput input(bytes);
  const std::uint8_t choice = input.Byte();
  const FuzzBytes rawJournal = input.Part();
  WorldFiles files = WorldOf(input);
  const Bytes journal = Sealed(choice, rawJournal, files);
  if (!journal.empty() && !files.contains(kJournalName)) files.insert_or_assign(kJournalName, WorldEntry(journal));
  MakeWorld(files);

  const WorldTree before = WorldNow();
  const WorldTree beside = BesideTheWorld();
  const std::size_t descriptors = OpenDescriptors();
  const CommitResult result = StartOnce();
  const WorldTree after = WorldNow();
  Require(BesideTheWorld() == beside, "something beside the world was written");
  Require(OpenDescriptors() <= descriptors, "a file was left open");

  const TreeEntry* journalThere = Find(before, kJournalName);
  const auto decoded = IsFile(journalThere) ? DecodeJournal(journalThere->content) : std::nullopt;
  const std::vector<JournalEntry> entries = decoded.value_or(std::vector<JournalEntry>{});
  const Named named(entries);

  if (result == CommitResult::kJournalDamaged) {
    Require(journalThere != nullptr, "a damaged journal where there is none");
    Require(after == before, "a refused journal changed the world");
    return;
  }
  RequireOthersKept(named, before, after);
  if (result != CommitResult::kDone) {
    const TreeEntry* journalNow = Find(after, kJournalName);
    Require(journalThere == nullptr || (journalNow != nullptr && *journalNow == *journalThere), "a refused start changed the journal");
    if (!named.MovesDirectories())
      for (const JournalEntry& e : entries) RequireNothingLost(e, before, after);
    return;
  }
  Require(journalThere == nullptr || decoded, "a journal that does not decode was carried out");
  Require(!after.contains(kJournalName), "a finished commit left its journal");
  for (const auto& [path, entry] : after)
    Require(!(IsPartialName(path) && Depth(path) <= 1 && entry.type == std::filesystem::file_type::regular),
            "a finished start left the temporary file " + path);
  if (!named.MovesDirectories())
    for (const JournalEntry& e : entries) RequireFinished(e, before, after);
  Require(StartOnce() == CommitResult::kDone && WorldNow() == after, "a second start found more to do");
}
