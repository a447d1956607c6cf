// The commit and the recovery on a hostile world: links where the journal's
// directories or files are, and links, named pipes and directories at the
// temporary names. Nothing outside the world is ever written, no change
// ever waits, and what cannot be taken away is named. Each change runs in
// a child process with an alarm, so a change that would wait for ever
// fails the test instead of hanging it.
#include <fcntl.h>
#include <sys/wait.h>

#include <cerrno>
#include <functional>

#include "platform/files/file_commit.h"
#include "platform/files/file_faults.h"
#include "tests/headless_fixture.h"
#include "tests/special_files.h"
#include "tests/world_tree.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes Filled(std::size_t size, std::uint8_t seed) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 5);
  return b;
}

// What a change in a child process gave, and the entry it found in its way.
struct Outcome {
  int result = -1;  // a CommitResult, or -1 when it hung or crashed
  std::string blocking;

  bool operator==(const Outcome&) const = default;
};

Outcome InChild(const std::function<CommitResult()>& change) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    alarm(20);  // generous: a change takes milliseconds
    const CommitResult result = change();
    const std::string said = std::to_string(static_cast<int>(result)) + " " + BlockingEntry();
    [[maybe_unused]] const ssize_t written = write(channel[1], said.data(), said.size());
    _exit(0);
  }
  close(channel[1]);
  std::string said;
  char buffer[256];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || said.empty()) return {};
  const auto space = said.find(' ');
  return {.result = std::stoi(said.substr(0, space)), .blocking = said.substr(space + 1)};
}

Outcome Recovery() {
  return InChild([] {
    HeldLock world;
    return BeginWorldChange(world);
  });
}

const std::string kFazaPartial = std::string("PRS1/.Faza.dat") + kPartialSuffix;
const std::string kJournalPartial = std::string(".") + kJournalName + kPartialSuffix;

Bytes FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

constexpr int kBlocked = static_cast<int>(CommitResult::kBlocked);
constexpr int kDone = static_cast<int>(CommitResult::kDone);
constexpr int kJournalDamaged = static_cast<int>(CommitResult::kJournalDamaged);

// Every entry under a directory, as ReadTree lists it, but without opening
// anything that is not a regular file (a named pipe would wait): links and
// other entries are listed by their kind.
FileTree ReadTreeSafely(const fs::path& root) {
  FileTree tree;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(e.path(), root).string();
    const fs::file_status status = e.symlink_status();
    if (fs::is_symlink(status)) tree[name + " ->"].assign(fs::read_symlink(e.path()).string().size(), 0);
    else if (fs::is_directory(status)) tree[name + "/"];
    else if (!fs::is_regular_file(status)) tree[name + " (special)"];
    else tree[name] = FileBytes(e.path());
  }
  return tree;
}
}  // namespace

class CommitPathsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    WriteWorld();
  }
  void WriteWorld() {
    ResetFileFailures();
    WriteTree(dir, {{"Pl.dat", Filled(46, 1)}, {"PRS1/", {}}, {"PRS1/Faza.dat", Filled(1110, 2)},
                    {"PRS1/Reports.prz", Filled(5000, 3)}});
  }
  void TearDown() override {
    ResetFileFailures();
    HeadlessTest::TearDown();
  }

  // A commit of the files that leaves its journal pending: the injected
  // failure stops every rename (or every write) after the journal's own.
  void LeavePending(const std::vector<FileReplacement>& files, FileOperation stopped, int nth) {
    HeldLock world;
    ASSERT_EQ(BeginWorldChange(world), CommitResult::kDone);
    InjectFileFailure(stopped, nth, EIO);
    ASSERT_EQ(CommitFiles(world, files), CommitResult::kPending);
    ResetFileFailures();
  }

  Outcome Step(const Bytes& faza) {
    return InChild([&] {
      HeldLock world;
      if (const CommitResult r = BeginWorldChange(world); r != CommitResult::kDone) return r;
      const Bytes registry = Filled(46, 9);
      const FileReplacement files[] = {{"PRS1\\Faza.dat", faza}, {"Pl.dat", registry}};
      return CommitFiles(world, files);
    });
  }
};

// A journal left pending, then a directory or a file it names swapped for
// a link to a copy outside the world: the recovery writes and renames
// nothing there, keeps the journal, and names the link.
TEST_F(CommitPathsTest, TheRecoveryNeverFollowsALinkOutOfTheWorld) {
  const Bytes victim = Filled(3000, 7);
  const struct {
    const char* what;
    std::string file;     // the file the journal names
    bool inPlace;         // patched in place (a file that grows) or replaced whole
    std::string linked;   // the entry made a link to its copy outside
    std::string blocking; // the entry named
  } cases[] = {
      {"a player directory, a file patched in place", "PRS9/victim.txt", true, "PRS9", "PRS9"},
      {"a player directory, a file replaced", "PRS9/victim.txt", false, "PRS9", "PRS9"},
      {"the journal's own player directory, a new file", "PRS1/Model.dat", false, "PRS1", "PRS1"},
      // The journal does not fit its files: damaged, and named as such.
      {"the file patched in place itself", "PRS1/Reports.prz", true, "PRS1/Reports.prz", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteWorld();
    fs::create_directories(dir / "PRS9");
    if (fs::path(c.file).parent_path() == "PRS9") WriteTree(dir / "PRS9", {{"victim.txt", victim}});
    std::string dosName = c.file;
    std::replace(dosName.begin(), dosName.end(), '/', '\\');
    const Bytes before = fs::exists(dir / c.file) ? FileBytes(dir / c.file) : Bytes{};
    Bytes after = before.empty() ? victim : before;
    if (c.inPlace) after.resize(after.size() + 300, 0x5A);
    else after.assign(after.size(), 0xA5);
    // In place: the patch's write (after the room's and the journal's)
    // fails; replaced: every rename after the journal's.
    LeavePending({{dosName, after, c.inPlace ? std::span<const std::uint8_t>(before) : std::span<const std::uint8_t>{}}},
                 c.inPlace ? FileOperation::kWrite : FileOperation::kRename, c.inPlace ? 3 : 2);
    const OutsideDirectory outside(dir);
    fs::rename(dir / c.linked, outside.path / "moved");
    fs::create_symlink(outside.path / "moved", dir / c.linked);
    const FileTree outsideBefore = ReadTreeSafely(outside.path);

    EXPECT_EQ(Recovery(), (Outcome{c.blocking.empty() ? kJournalDamaged : kBlocked, c.blocking}));
    EXPECT_TRUE(ReadTreeSafely(outside.path) == outsideBefore) << TreeDifference(ReadTreeSafely(outside.path), outsideBefore);
    EXPECT_TRUE(fs::exists(dir / kJournalName));
  }
}

// Whatever stands at a temporary name is taken away and the step goes
// ahead, never waiting on a named pipe nor writing through a link; a
// directory that holds something stays, and the step names it.
TEST_F(CommitPathsTest, WhateverStandsAtATemporaryNameIsTakenAwayOrNamed) {
  const Bytes faza = Filled(1110, 12);
  const struct {
    std::string at;
    Special kind;
    bool filled;  // a directory with a file in it
  } cases[] = {
      {kFazaPartial, Special::kNamedPipe, false},
      {kFazaPartial, Special::kSocket, false},
      {kFazaPartial, Special::kDanglingLink, false},
      {kFazaPartial, Special::kDirectory, false},
      {kJournalPartial, Special::kNamedPipe, false},
      {kJournalPartial, Special::kDanglingLink, false},
      {kJournalPartial, Special::kDirectory, false},
      {kFazaPartial, Special::kDirectory, true},
      {kJournalPartial, Special::kDirectory, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at + ", " + SpecialName(c.kind) + (c.filled ? " with a file" : ""));
    WriteWorld();
    const OutsideDirectory outside(dir);
    MakeSpecial(dir / c.at, c.kind, outside.path / "victim");
    if (c.filled) WriteTree(dir / c.at, {{"kept", {1, 2, 3}}});
    const FileTree before = ReadTreeSafely(dir);

    const Outcome outcome = Step(faza);
    if (c.filled) {
      std::string dosName = c.at;
      std::replace(dosName.begin(), dosName.end(), '/', '\\');
      EXPECT_EQ(outcome, (Outcome{kBlocked, dosName}));
      EXPECT_TRUE(ReadTreeSafely(dir) == before) << TreeDifference(ReadTreeSafely(dir), before);
    } else {
      EXPECT_EQ(outcome.result, kDone);
      EXPECT_EQ(ReadTreeSafely(dir).at("PRS1/Faza.dat"), faza);
      EXPECT_FALSE(fs::exists(fs::symlink_status(dir / c.at)));
    }
    EXPECT_TRUE(outside.Empty());
  }
}

// A journal pending for a file patched in place that has since become a
// named pipe: the recovery neither waits on it nor takes it for the file,
// but for a journal that does not fit its files.
TEST_F(CommitPathsTest, APendingPatchOfANamedPipeNeitherWaitsNorWrites) {
  const Bytes before = ReadTree(dir).at("PRS1/Reports.prz");
  Bytes grown = before;
  grown.resize(before.size() + 558, 0x5A);
  LeavePending({{"PRS1\\Reports.prz", grown, before}}, FileOperation::kWrite, 3);
  fs::remove(dir / "PRS1/Reports.prz");
  MakeSpecial(dir / "PRS1/Reports.prz", Special::kNamedPipe, {});
  EXPECT_EQ(Recovery(), (Outcome{kJournalDamaged, ""}));
  EXPECT_TRUE(fs::exists(dir / kJournalName));
}

// A file of the world that is also a name outside it (a hard link): a
// file that grows is written in place only when no other name shares it,
// so the file outside keeps its bytes and the world's name gets its own,
// by the commit or, cut off after it, by the next start.
TEST_F(CommitPathsTest, AFileHardLinkedFromOutsideIsReplacedNotWrittenInPlace) {
  const Bytes before = ReadTree(dir).at("PRS1/Reports.prz");
  Bytes grown = before;
  grown.resize(before.size() + 558, 0x5A);
  for (const bool cutOff : {false, true}) {
    SCOPED_TRACE(cutOff ? "cut off after the commit" : "whole");
    WriteWorld();
    const OutsideDirectory outside(dir);
    fs::rename(dir / "PRS1/Reports.prz", outside.path / "shared");
    fs::create_hard_link(outside.path / "shared", dir / "PRS1/Reports.prz");
    const std::vector<FileReplacement> files = {{"PRS1\\Reports.prz", grown, before}};
    if (cutOff) {
      LeavePending(files, FileOperation::kRename, 2);  // the journal in place, the file not
      EXPECT_EQ(Recovery(), (Outcome{kDone, ""}));
    } else {
      EXPECT_EQ(InChild([&] {
                  HeldLock world;
                  return BeginWorldChange(world) == CommitResult::kDone ? CommitFiles(world, files) : CommitResult::kFailed;
                }).result,
                kDone);
    }
    EXPECT_EQ(FileBytes(outside.path / "shared"), before);
    EXPECT_EQ(FileBytes(dir / "PRS1/Reports.prz"), grown);
  }
}

// A journal pending for a file patched in place that has since become a
// second name of a file outside the world (a hard link): the recovery
// writes nothing into it, and takes it for a journal that does not fit
// its files.
TEST_F(CommitPathsTest, APendingPatchOfAHardLinkedFileWritesNothing) {
  const Bytes before = ReadTree(dir).at("PRS1/Reports.prz");
  Bytes grown = before;
  grown.resize(before.size() + 558, 0x5A);
  LeavePending({{"PRS1\\Reports.prz", grown, before}}, FileOperation::kWrite, 3);
  const OutsideDirectory outside(dir);
  const Bytes cut = FileBytes(dir / "PRS1/Reports.prz");  // half the tail written
  fs::copy_file(dir / "PRS1/Reports.prz", outside.path / "shared");
  fs::remove(dir / "PRS1/Reports.prz");
  fs::create_hard_link(outside.path / "shared", dir / "PRS1/Reports.prz");
  EXPECT_EQ(Recovery(), (Outcome{kJournalDamaged, ""}));
  EXPECT_EQ(FileBytes(outside.path / "shared"), cut);
  EXPECT_TRUE(fs::exists(dir / kJournalName));
}
