// The crash-safe commit of several files and the world's locks.
#include "platform/files/file_commit.h"

#include <cerrno>

#include "tests/crash_checks.h"
#include "tests/headless_fixture.h"
#include "tests/special_files.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

Bytes Filled(std::size_t size, std::uint8_t seed) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
  return b;
}
}  // namespace

// A world of a registry and one player, and a step that replaces two of the
// player's files, adds a third and replaces the registry.
class FileCommitTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ResetFileFailures();
    WriteTree(dir, {{"Pl.dat", Filled(46, 1)},
                    {"PRS1/", {}},
                    {"PRS1/FAZA.DAT", Filled(1110, 2)},
                    {"PRS1/Reports.prz", Filled(5000, 3)},
                    {"PRS2/", {}},
                    {"PRS2/Faza.dat", Filled(1110, 4)}});
    before = ReadTree(dir);
    after = before;
    after["Pl.dat"] = Filled(46, 11);
    after["PRS1/FAZA.DAT"] = Filled(1110, 12);  // the existing name's letter case stays
    after["PRS1/Reports.prz"] = before["PRS1/Reports.prz"];  // grows by a month
    const Bytes month = Filled(558, 13);
    after["PRS1/Reports.prz"].insert(after["PRS1/Reports.prz"].end(), month.begin(), month.end());
    after["PRS1/Model.dat"] = Filled(700, 14);
  }
  void TearDown() override {
    ResetFileFailures();
    HeadlessTest::TearDown();
  }

  CommitResult Step() {
    HeldLock world;
    if (const CommitResult r = BeginWorldChange(world); r != CommitResult::kDone) return r;
    const std::vector<FileReplacement> files = {
        {"Pl.dat", after["Pl.dat"]},
        {"PRS1\\Faza.dat", after["PRS1/FAZA.DAT"]},
        {"prs1\\Reports.prz", after["PRS1/Reports.prz"], before["PRS1/Reports.prz"]},
        {"PRS1\\Model.dat", after["PRS1/Model.dat"]},
    };
    return CommitFiles(world, files);
  }

  FileTree before, after;
};

TEST_F(FileCommitTest, ReplacesEveryFileAndLeavesNothingElse) {
  EXPECT_EQ(Step(), CommitResult::kDone);
  EXPECT_EQ(ReadTree(dir), after);
  // Three files through temporary ones, the journal, and the report file
  // that grows patched in place into room reserved first: each written and
  // synced, both directories before the journal (the temporary files'
  // names) and after the files' renames, the world's after the journal's
  // rename.
  EXPECT_EQ(FileOperationsMade(FileOperation::kWrite), 6);
  EXPECT_EQ(FileOperationsMade(FileOperation::kSync), 5 + 2 + 1 + 2);
  EXPECT_EQ(FileOperationsMade(FileOperation::kRename), 4);
}

TEST_F(FileCommitTest, AFailureAtAnyOperationLeavesTheWorldBeforeOrAfter) {
  ExpectEveryFailureLeavesBeforeOrAfter(dir, before, after, [&] { return Step() == CommitResult::kDone; });
}

TEST_F(FileCommitTest, AFullOrReadOnlyDiskSaysSoAndKeepsTheWorld) {
  const struct {
    FileOperation kind;
    int nth, error;
    CommitResult result;
  } cases[] = {
      {FileOperation::kWrite, 1, ENOSPC, CommitResult::kDiskFull},
      {FileOperation::kWrite, 1, ENOSPC, CommitResult::kDiskFull},  // the growing file's room
      {FileOperation::kWrite, 5, EDQUOT, CommitResult::kDiskFull},  // the journal
      {FileOperation::kWrite, 1, EROFS, CommitResult::kReadOnly},
      {FileOperation::kRename, 1, EACCES, CommitResult::kReadOnly},  // the journal's rename
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    WriteTree(dir, before);
    InjectFileFailure(c.kind, c.nth, c.error);
    EXPECT_EQ(Step(), c.result);
    EXPECT_EQ(ReadTree(dir), before);
  }
}

// A backend whose files live in memory keeps them when told of a commit:
// it hears of each one that replaced the files, and of no other.
TEST_F(FileCommitTest, TheBackendHearsOfEveryCommitDoneAndOfNoOther) {
  EXPECT_EQ(Step(), CommitResult::kDone);
  EXPECT_EQ(backend.commitsHeard, 1);
  InjectFileFailure(FileOperation::kWrite, 5, ENOSPC);  // the journal
  EXPECT_EQ(Step(), CommitResult::kDiskFull);
  EXPECT_EQ(backend.commitsHeard, 1);
  ResetFileFailures();
  EXPECT_EQ(Step(), CommitResult::kDone);
  EXPECT_EQ(backend.commitsHeard, 2);
}

// What a kill leaves behind, laid out by hand: the next start rolls a
// whole journal forward and takes back everything else (a journal that is
// there but damaged: tests/commit_journal_test.cpp).
TEST_F(FileCommitTest, TheNextStartFinishesAWholeJournalAndUndoesTheRest) {
  ASSERT_EQ(Step(), CommitResult::kDone);
  // Killed before the journal was in place: only temporary files.
  FileTree cut = before;
  cut["PRS1/.FAZA.DAT.partial"] = Filled(1110, 12);
  cut[".macrogame-journal.partial"] = Filled(20, 0);
  WriteTree(dir, cut);
  EXPECT_EQ(RecoveredTree(dir), before);
  // Killed between the renames: one file renamed, the others still waiting.
  WriteTree(dir, before);
  InjectFileFailure(FileOperation::kRename, 3, EIO);
  EXPECT_EQ(Step(), CommitResult::kPending);
  const FileTree between = ReadTree(dir);
  EXPECT_TRUE(between.contains(kJournalName));
  EXPECT_NE(between, before);
  EXPECT_EQ(RecoveredTree(dir), after);
}

// A start that cannot finish a commit either (the disk turned read-only)
// keeps the journal and every temporary file, so a later one finishes it.
TEST_F(FileCommitTest, AStartThatCannotFinishKeepsWhatTheNextOneNeeds) {
  InjectFileFailure(FileOperation::kRename, 2, EIO);  // the journal in place, no file renamed
  ASSERT_EQ(Step(), CommitResult::kPending);
  InjectFileFailure(FileOperation::kRename, 1, EROFS);
  {
    HeldLock world;
    EXPECT_EQ(BeginWorldChange(world), CommitResult::kReadOnly);
  }
  EXPECT_EQ(RecoveredTree(dir), after);
}

// A journal or a temporary file that cannot be read (a failing device) is
// taken neither for no commit nor for a damaged one: everything stays, the
// change is refused, and a later start finishes the commit.
TEST_F(FileCommitTest, AnUnreadableJournalOrTemporaryFileIsLeftForALaterStart) {
  for (const int nth : {1, 2}) {  // the journal, the first temporary file still waiting
    SCOPED_TRACE(nth);
    WriteTree(dir, before);
    InjectFileFailure(FileOperation::kRename, 3, EIO);  // one file renamed, the others waiting
    ASSERT_EQ(Step(), CommitResult::kPending);
    const FileTree cut = ReadTree(dir);
    InjectFileFailure(FileOperation::kRead, nth, EIO);
    {
      HeldLock world;
      EXPECT_EQ(BeginWorldChange(world), CommitResult::kFailed);
    }
    EXPECT_TRUE(ReadTree(dir) == cut);
    EXPECT_EQ(RecoveredTree(dir), after);
  }
}

TEST_F(FileCommitTest, KilledAtAnyInstantTheWorldIsBeforeOrAfter) {
  ExpectKillsLeaveBeforeOrAfter(dir, before, after, [&] { Step(); }, 200);
}

// A commit that moves a directory and makes two: PRS1, its record added,
// into a REMOVED folder not there yet, and a new PRS3 with its file.
class DirectoryCommitTest : public FileCommitTest {
 protected:
  void SetUp() override {
    FileCommitTest::SetUp();
    moved = WithDirectoryMoved(before, "PRS1/", "REMOVED/PRS1.1/");
    moved["REMOVED/PRS1.1/Player.dat"] = Filled(23, 21);
    moved["PRS3/"];
    moved["PRS3/Faza.dat"] = Filled(1110, 22);
    moved["Pl.dat"] = Filled(46, 23);
  }

  CommitResult Step() {
    HeldLock world;
    if (const CommitResult r = BeginWorldChange(world); r != CommitResult::kDone) return r;
    const std::vector<FileReplacement> files = {{"PRS1\\Player.dat", moved["REMOVED/PRS1.1/Player.dat"]},
                                                {"PRS3\\Faza.dat", moved["PRS3/Faza.dat"]},
                                                {"Pl.dat", moved["Pl.dat"]}};
    const DirectoryMove move = {"prs1", "REMOVED\\PRS1.1"};
    return CommitFiles(world, files, std::span(&move, 1));
  }

  FileTree moved;
};

TEST_F(DirectoryCommitTest, TheDirectoryMovesWithTheFilesIntoAFolderMadeForIt) {
  ASSERT_EQ(Step(), CommitResult::kDone);
  EXPECT_EQ(TreeDifference(ReadTree(dir), moved), "");
  // A second move into the folder that is there now.
  HeldLock world;
  ASSERT_EQ(BeginWorldChange(world), CommitResult::kDone);
  const DirectoryMove again = {"PRS3", "REMOVED\\PRS3.1"};
  EXPECT_EQ(CommitFiles(world, {}, std::span(&again, 1)), CommitResult::kDone);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "REMOVED/PRS3.1/Faza.dat"));
}

TEST_F(DirectoryCommitTest, AFailureAtAnyOperationLeavesTheWorldBeforeOrAfter) {
  ExpectEveryFailureLeavesBeforeOrAfter(dir, before, moved, [&] { return Step() == CommitResult::kDone; });
}

TEST_F(DirectoryCommitTest, KilledAtAnyInstantTheWorldIsBeforeOrAfter) {
  ExpectKillsLeaveBeforeOrAfter(dir, before, moved, [&] { Step(); }, 200);
}

// Only a directory moves, to a name no entry has in any letter case, and
// never through a link: anything else is refused before the commit.
TEST_F(DirectoryCommitTest, OnlyADirectoryMovesAndNeverOutOfTheWorld) {
  const OutsideDirectory outside(dir);
  std::filesystem::create_directories(dir / "REMOVED/PRS2.1");
  std::filesystem::create_directory_symlink(outside.path, dir / "LINKED");
  std::filesystem::create_directory_symlink(outside.path, dir / "REMOVED/INSIDE");
  const FileTree world = ReadTree(dir);
  const struct {
    DirectoryMove move;
    const char* inTheWay;  // nullptr: refused without a box naming an entry
  } refused[] = {
      {{"PRS4", "REMOVED\\PRS4.1"}, nullptr},          // not there
      {{"Pl.dat", "REMOVED\\Pl.dat"}, "Pl.dat"},        // a file
      {{"LINKED", "REMOVED\\LINKED"}, "LINKED"},        // a link
      {{"PRS2", "removed\\prs2.1"}, nullptr},           // a name taken, in other letters
      {{"PRS2", "Pl.dat"}, "Pl.dat"},                   // a file there
      {{"PRS2", "LINKED\\PRS2"}, "LINKED"},             // into a link
      {{"PRS2", "REMOVED\\INSIDE\\PRS2"}, nullptr},     // through one
      {{"PRS2", "NOWHERE\\DEEPER\\PRS2"}, nullptr},     // two levels not there
      {{"PRS2", "Pl.dat\\PRS2"}, "Pl.dat"},             // into a file
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.move.from + " to " + c.move.to);
    HeldLock lock;
    ASSERT_EQ(BeginWorldChange(lock), CommitResult::kDone);
    EXPECT_EQ(CommitFiles(lock, {}, std::span(&c.move, 1)), c.inTheWay ? CommitResult::kBlocked : CommitResult::kFailed);
    if (c.inTheWay) {
      EXPECT_EQ(BlockingEntry(), c.inTheWay);
    }
    EXPECT_TRUE(ReadTree(dir) == world);
  }
  EXPECT_TRUE(outside.Empty());
}

TEST_F(FileCommitTest, APlayerDirectoryHasOneHolder) {
  HeldLock first, second;
  EXPECT_EQ(LockPlayerDirectory("prs1", first), LockResult::kHeld);
  EXPECT_EQ(LockPlayerDirectory("PRS1", second), LockResult::kBusy);
  EXPECT_EQ(LockPlayerDirectory("PRS2", second), LockResult::kHeld);
  EXPECT_EQ(LockPlayerDirectory("PRS3", second), LockResult::kFailed);
  first = HeldLock{};
  EXPECT_EQ(LockPlayerDirectory("PRS1", second), LockResult::kHeld);
  // The world's lock is taken apart from the players'.
  HeldLock world;
  EXPECT_EQ(LockWorld(world), LockResult::kHeld);
}
