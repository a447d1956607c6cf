// A commit's journal that is damaged or made up by hand, at a start: it is
// never taken for no journal, never carried out past its bounds or its
// files, and it and every file stay as they are for a repair.
#include "platform/files/commit_journal.h"

#include <cerrno>
#include <optional>
#include <string_view>

#include "platform/files/file_commit.h"
#include "tests/crash_checks.h"
#include "tests/headless_fixture.h"
#include "tests/special_files.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

Bytes Of(std::string_view text) { return {text.begin(), text.end()}; }

// A journal's bytes field by field, sealed with the hash of what it holds:
// what a hand-made one can say.
struct RawJournal {
  Bytes bytes = Of("MGJ1");

  RawJournal& Number(std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
  }
  RawJournal& Raw(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
  RawJournal& Entry(std::string_view path, std::uint64_t size, std::uint8_t kind, std::uint64_t offset,
                    const Bytes& tail) {
    Number(path.size(), 2).Raw(Of(path)).Number(size, 8).Number(Fnv1a(tail), 8).Number(kind, 1);
    return Number(offset, 8).Number(tail.size(), 4).Raw(tail);
  }
  Bytes Sealed() const {
    RawJournal sealed = *this;
    return sealed.Number(Fnv1a(bytes), 8).bytes;
  }
  // One entry that a commit could have written, for the cases that break
  // one thing of it.
  static Bytes OneEntry(std::string_view path, std::uint64_t size, std::uint8_t kind, std::uint64_t offset,
                        const Bytes& tail) {
    return RawJournal{}.Number(1, 4).Entry(path, size, kind, offset, tail).Sealed();
  }
};

Bytes ManyEntries(std::size_t count, std::size_t tailBytes) {
  RawJournal j;
  j.Number(count, 4);
  for (std::size_t i = 0; i < count; ++i) j.Entry("Pl.dat", tailBytes, 1, 0, Bytes(tailBytes, 'x'));
  return j.Sealed();
}

JournalEntry Replaced(const std::string& path, const Bytes& bytes) {
  return {.path = path,
          .size = bytes.size(),
          .checksum = Fnv1a(bytes),
          .kind = EntryKind::kReplaced,
          .offset = 0,
          .tail = {},
          .movedTo = {}};
}

JournalEntry Patched(const std::string& path, std::uint64_t offset, const Bytes& tail) {
  return {.path = path,
          .size = offset + tail.size(),
          .checksum = 0,
          .kind = EntryKind::kInPlace,
          .offset = offset,
          .tail = tail,
          .movedTo = {}};
}

JournalEntry OfDirectory(EntryKind kind, const std::string& path, const std::string& movedTo = {}) {
  return {.path = path, .size = 0, .checksum = 0, .kind = kind, .offset = 0, .tail = {}, .movedTo = movedTo};
}

// Every entry under root as ReadTree gives it, but one that is neither a
// directory nor a file is only named (reading a named pipe would wait).
FileTree EveryEntry(const std::filesystem::path& root) {
  FileTree tree;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = std::filesystem::relative(e.path(), root).string();
    const auto type = e.symlink_status().type();
    if (type == std::filesystem::file_type::directory) tree[name + "/"];
    else if (type != std::filesystem::file_type::regular) tree[name] = Of("(no file)");
    else tree[name].assign(std::istreambuf_iterator<char>(std::ifstream(e.path(), std::ios::binary).rdbuf()), {});
  }
  return tree;
}

const Bytes kRegistry = Of("a registry of forty-six bytes, the first one.");
const Bytes kPhase(1110, 'f');
const Bytes kNewPhase(1110, 'F');
}  // namespace

// The world stands in a directory of its own, so that a write beside it
// shows: a registry, a player's phase file and a temporary file waiting.
class CommitJournalTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ResetFileFailures();
    world = dir / "world";
    SetCurrentDirectory(world.string());
    WriteTree(dir, base);
  }
  void TearDown() override {
    ResetFileFailures();
    HeadlessTest::TearDown();
  }

  // A start with the journal in place: what it gives, the world and what
  // stands beside it to compare.
  CommitResult StartWith(const Bytes& journal) {
    std::ofstream(world / kJournalName, std::ios::binary)
        .write(reinterpret_cast<const char*>(journal.data()), static_cast<std::streamsize>(journal.size()));
    return Start();
  }
  static CommitResult Start() {
    HeldLock lock;
    return BeginWorldChange(lock);
  }

  std::filesystem::path world;
  const FileTree base = {{"world/Pl.dat", kRegistry},
                         {"world/Headers.Rep", Of("headers")},
                         {"world/PRS1/Faza.dat", kPhase},
                         {"world/PRS1/.Faza.dat.partial", kNewPhase}};
};

// mend: the entries were allocated before their count was bounded, an
// offset wrapped the bounds check, a size had no bound and a path's parts
// could hold DOS separators; each left the start ending, a 1 TiB file, or a
// journal that no start could finish.
TEST_F(CommitJournalTest, AJournalBeyondItsBoundsIsRefusedAndEverythingStays) {
  const Bytes tail = Of("x");
  const struct {
    const char* what;
    Bytes journal;
  } cases[] = {
      {"a count of FFFFFFFFh", RawJournal{}.Number(0xFFFFFFFFu, 4).Sealed()},
      {"more entries than a commit holds", ManyEntries(kMostJournalEntries + 1, 0)},
      {"more tails than a journal holds", ManyEntries(kMostTailsBytes / kMostTailBytes + 1, kMostTailBytes)},
      {"a tail longer than one file's", RawJournal::OneEntry("Pl.dat", kMostTailBytes + 1, 1, 0, Bytes(kMostTailBytes + 1, 'x'))},
      {"an offset that wraps", RawJournal::OneEntry("Pl.dat", 0, 1, ~std::uint64_t{0}, tail)},
      {"a tail that ends before the file", RawJournal::OneEntry("Pl.dat", 100, 1, 2, tail)},
      {"a size of 2^40", RawJournal::OneEntry("Headers.Rep", std::uint64_t{1} << 40, 1, (std::uint64_t{1} << 40) - 1, tail)},
      {"a whole file of 2^40 bytes", RawJournal::OneEntry("PRS1/Faza.dat", std::uint64_t{1} << 40, 0, 0, {})},
      {"a whole file with a tail", RawJournal::OneEntry("PRS1/Faza.dat", 1110, 0, 1109, tail)},
      {"an entry kind of 4", RawJournal::OneEntry("Pl.dat", 1, 4, 0, tail)},
      {"a directory made with a tail", RawJournal::OneEntry("PRS3", 1, 2, 0, tail)},
      {"a directory made two levels down", RawJournal::OneEntry("PRS3/A", 0, 2, 0, {})},
      {"a directory moved out of the world", RawJournal::OneEntry("PRS1", 0, 3, 0, Of("../outside"))},
      {"a directory moved to a temporary name", RawJournal::OneEntry("PRS1", 0, 3, 0, Of(".PRS1.partial"))},
      {"a directory moved onto itself", RawJournal::OneEntry("PRS1", 0, 3, 0, Of("PRS1"))},
      {"a directory moved with a size", RawJournal::OneEntry("PRS1", 5, 3, 0, Of("REMOVED/PRS1.1"))},
      {"DOS separators in a name", RawJournal::OneEntry("PRS1\\..\\x", 1, 1, 0, tail)},
      {"a parent directory", RawJournal::OneEntry("../outside", 1, 1, 0, tail)},
      {"a parent directory inside", RawJournal::OneEntry("PRS1/../../outside", 1, 1, 0, tail)},
      {"an absolute path", RawJournal::OneEntry("/tmp/outside", 1, 1, 0, tail)},
      {"two directory levels", RawJournal::OneEntry("PRS1/A/Faza.dat", 1, 1, 0, tail)},
      {"the journal itself", RawJournal::OneEntry(kJournalName, 1, 1, 0, tail)},
      {"a temporary file", RawJournal::OneEntry("PRS1/.Faza.dat.partial", 1, 1, 0, tail)},
      {"an empty name", RawJournal::OneEntry("", 1, 1, 0, tail)},
      {"a directory without a name in it", RawJournal::OneEntry("PRS1/", 1, 1, 0, tail)},
      {"a NUL in a name", RawJournal::OneEntry(std::string_view("Pl.dat\0x", 8), 1, 1, 0, tail)},
      {"a control byte in a name", RawJournal::OneEntry("Pl\x01.dat", 1, 1, 0, tail)},
      {"a drive in a name", RawJournal::OneEntry("C:Pl.dat", 1, 1, 0, tail)},
      {"a wildcard in a name", RawJournal::OneEntry("*.dat", 1, 1, 0, tail)},
      {"a name longer than any", RawJournal::OneEntry(std::string(kMostNamePartChars + 1, 'A'), 1, 1, 0, tail)},
      {"a file named twice", RawJournal{}.Number(2, 4).Entry("Pl.dat", 1, 1, 0, tail).Entry("Pl.dat", 1, 1, 0, tail).Sealed()},
      {"a path longer than it says", RawJournal{}.Number(1, 4).Number(60000, 2).Raw(Of("Pl.dat")).Sealed()},
      {"bytes after the entries", RawJournal{}.Number(0, 4).Raw(Of("x")).Sealed()},
      {"another magic", [] { Bytes j = RawJournal{}.Number(0, 4).Sealed(); j[3] = '2'; return j; }()},
      {"a hash that does not match", [] { Bytes j = RawJournal{}.Number(0, 4).Sealed(); j.back() ^= 1; return j; }()},
      {"cut short", [] { Bytes j = RawJournal::OneEntry("Pl.dat", 1, 1, 0, Of("x")); return Bytes(j.begin(), j.begin() + static_cast<std::ptrdiff_t>(j.size() / 2)); }()},
      {"nothing", {}},
      {"longer than any journal", Bytes(kMaxJournalBytes + 1, 'M')},
  };
  const FileTree before = ReadTree(dir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTree(dir, before);
    EXPECT_FALSE(DecodeJournal(c.journal));
    EXPECT_EQ(StartWith(c.journal), CommitResult::kJournalDamaged);
    FileTree expected = before;
    expected["world/" + std::string(kJournalName)] = c.journal;
    EXPECT_EQ(TreeDifference(ReadTree(dir), expected), "");
  }
}

// A journal that decodes but does not fit the files it names was never
// written by a commit: nothing of it is carried out.
// mend: a temporary file that did not hold what the journal says was
// removed, its file left as before while the others were replaced.
TEST_F(CommitJournalTest, AJournalThatDoesNotFitItsFilesIsRefusedAndEverythingStays) {
  const Bytes tail = Of("tail");
  const struct {
    const char* what;
    std::vector<JournalEntry> entries;
    std::optional<Special> special;  // at the temporary name of the first entry's file
  } cases[] = {
      {"a file to patch that is not there", {Patched("PRS1/Graphs.prz", 0, tail)}, std::nullopt},
      {"a file to patch without its first part", {Patched("Pl.dat", kRegistry.size() + 1, tail)}, std::nullopt},
      {"a directory to patch", {Patched("PRS1", 0, tail)}, std::nullopt},
      {"a temporary file of other bytes", {Replaced("Pl.dat", kRegistry), Replaced("PRS1/Faza.dat", kPhase)}, std::nullopt},
      {"a temporary file of another size", {Replaced("PRS1/Faza.dat", Bytes(1111, 'F'))}, std::nullopt},
      {"a directory at a temporary name", {Replaced("Headers.Rep", tail)}, Special::kDirectory},
      {"a named pipe at a temporary name", {Replaced("Headers.Rep", tail)}, Special::kNamedPipe},
      {"a directory to make that is nowhere", {OfDirectory(EntryKind::kDirectoryMade, "PRS5")}, std::nullopt},
      {"a directory to move that is nowhere", {OfDirectory(EntryKind::kDirectoryMoved, "PRS4", "REMOVED/PRS4.1")},
       std::nullopt},
      {"a directory to move onto a file", {OfDirectory(EntryKind::kDirectoryMoved, "PRS1", "Headers.Rep")}, std::nullopt},
      {"a file to move as a directory", {OfDirectory(EntryKind::kDirectoryMoved, "Pl.dat", "REMOVED/Pl.dat")},
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTree(dir, base);
    if (c.special) MakeSpecial(world / ".Headers.Rep.partial", *c.special, dir / "none");
    const FileTree before = EveryEntry(dir);
    const Bytes journal = EncodeJournal(c.entries);
    ASSERT_TRUE(DecodeJournal(journal));
    EXPECT_EQ(StartWith(journal), CommitResult::kJournalDamaged);
    FileTree expected = before;
    expected["world/" + std::string(kJournalName)] = journal;
    EXPECT_EQ(TreeDifference(EveryEntry(dir), expected), "");
  }
}

// The journal of a real commit, cut off in the tail writes after it, then
// damaged by one byte: the files are half of one step and half of the
// other, and stay so, the change refused, until the journal is mended.
TEST_F(CommitJournalTest, AJournalDamagedAfterItsCommitIsNeverSwept) {
  Bytes reports(5000, 'r');
  const Bytes month(558, 'm');
  Bytes grown = reports;
  grown.insert(grown.end(), month.begin(), month.end());
  WriteTree(world, {{"Pl.dat", kRegistry}, {"PRS1/Faza.dat", kPhase}, {"PRS1/Reports.prz", reports}});
  const FileTree before = ReadTree(world);
  FileTree after = before;
  after["Pl.dat"] = Of("a registry of forty-six bytes, the next one....");
  after["PRS1/Faza.dat"] = kNewPhase;
  after["PRS1/Reports.prz"] = grown;
  // The registry and the phase file through temporary files, the reports'
  // tail in place: its write (the fifth, after the room's, two temporary
  // files' and the journal's) and every one after it fail.
  InjectFileFailure(FileOperation::kWrite, 5, EIO);
  {
    HeldLock lock;
    ASSERT_EQ(BeginWorldChange(lock), CommitResult::kDone);
    const std::vector<FileReplacement> files = {{"Pl.dat", after["Pl.dat"]},
                                                {"PRS1\\Faza.dat", after["PRS1/Faza.dat"]},
                                                {"PRS1\\Reports.prz", grown, reports}};
    ASSERT_EQ(CommitFiles(lock, files), CommitResult::kPending);
  }
  ResetFileFailures();
  FileTree cut = ReadTree(world);
  ASSERT_NE(cut, before);
  ASSERT_NE(cut, after);
  Bytes& journal = cut[kJournalName];
  journal[journal.size() / 2] ^= 0x20;
  WriteTree(world, cut);
  for (int start = 0; start < 2; ++start) EXPECT_EQ(Start(), CommitResult::kJournalDamaged);
  EXPECT_EQ(TreeDifference(ReadTree(world), cut), "");
  // Mended, the next start finishes the commit: nothing was lost.
  journal[journal.size() / 2] ^= 0x20;
  WriteTree(world, cut);
  EXPECT_EQ(TreeDifference(RecoveredTree(world), after), "");
}

// At the journal's name something that is no file is a journal there that
// cannot be used, not a missing one.
TEST_F(CommitJournalTest, NoFileAtTheJournalsNameIsADamagedJournal) {
  for (const Special kind : {Special::kDirectory, Special::kNamedPipe, Special::kDanglingLink}) {
    SCOPED_TRACE(SpecialName(kind));
    WriteTree(dir, base);
    MakeSpecial(world / kJournalName, kind, dir / "none");
    const FileTree before = EveryEntry(dir);
    EXPECT_EQ(Start(), CommitResult::kJournalDamaged);
    EXPECT_EQ(TreeDifference(EveryEntry(dir), before), "");
  }
}

// What a journal cannot hold is refused before anything is written, and the
// most it can hold is a journal the next start reads.
TEST_F(CommitJournalTest, ACommitBeyondTheJournalsBoundsIsRefusedAndOneWithinIsFinished) {
  ASSERT_EQ(Start(), CommitResult::kDone);  // the temporary file left swept
  const FileTree before = ReadTree(world);
  const Bytes huge(kMostCommitFileBytes + 1, 'h');
  const std::vector<FileReplacement> tooMany(kMostJournalEntries + 1, FileReplacement{"Pl.dat", kRegistry});
  const std::vector<FileReplacement> tooLarge = {{"Pl.dat", huge}};
  const std::vector<FileReplacement> hiddenName = {{".Hidden", kRegistry}};
  for (const auto* files : {&tooMany, &tooLarge, &hiddenName}) {
    HeldLock lock;
    ASSERT_EQ(BeginWorldChange(lock), CommitResult::kDone);
    EXPECT_EQ(CommitFiles(lock, *files), CommitResult::kFailed);
    EXPECT_EQ(TreeDifference(ReadTree(world), before), "");
  }
  // Eight files that each grow by the largest tail: past the journal's
  // tails they go through temporary files, so the journal stays readable.
  std::vector<Bytes> grown;
  FileTree tree, after;
  for (int i = 0; i < 8; ++i) {
    const std::string name = "Grow" + std::to_string(i) + ".prz";
    tree[name] = Bytes(2 * kMostTailBytes, static_cast<std::uint8_t>('a' + i));
    after[name] = tree[name];
    after[name].insert(after[name].end(), kMostTailBytes, 'z');
  }
  WriteTree(world, tree);
  std::vector<FileReplacement> files;
  for (const auto& [name, bytes] : after) files.push_back({name, bytes, tree[name]});
  InjectFileFailure(FileOperation::kRename, 2, EIO);  // the journal in place, no file renamed
  {
    HeldLock lock;
    ASSERT_EQ(BeginWorldChange(lock), CommitResult::kDone);
    EXPECT_EQ(CommitFiles(lock, files), CommitResult::kPending);
  }
  EXPECT_EQ(TreeDifference(RecoveredTree(world), after), "");
}
