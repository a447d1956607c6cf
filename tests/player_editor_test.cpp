// Adding, renaming and removing players on the title screen in play mode:
// the name entry in the list's cell, the registry replaced as a whole, the
// removed player's directory moved aside, and every refusal.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "platform/cp866.h"
#include "platform/files/file_commit.h"
#include "platform/files/file_faults.h"
#include "platform/files/file_locks.h"
#include "start/player_names.h"
#include "start/registry_change.h"
#include "start/title_screen.h"
#include "tests/crash_checks.h"
#include "tests/find_text.h"
#include "tests/screen_text.h"
#include "tests/scripted_keys.h"
#include "tests/special_files.h"
#include "tests/title_world.h"
#include "tests/world_tree.h"

using namespace std::literals;

namespace {
int ListTop(int row) { return 130 + 15 * (row - 1); }

// A name typed as the keyboard gives it, in code page 866.
std::vector<Key> Typed(std::string_view utf8) {
  std::vector<Key> keys;
  for (const char c : Utf8ToCp866(utf8)) keys.push_back({false, static_cast<std::uint8_t>(c)});
  return keys;
}

std::vector<Key> Then(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Player(std::string_view utf8, std::uint8_t dirCode, std::uint8_t month = 0) {
  return PlayerBytes(Utf8ToCp866(utf8), dirCode, month);
}
}  // namespace

class PlayerEditorTest : public TitleWorldTest {
 protected:
  void SetUp() override {
    TitleWorldTest::SetUp();
    frames.clear();
    backend.onWait = [this](const Screen& frame) { frames.push_back(frame); };
    WriteFile("Pl.dat", Joined({Player("Иванов", 0x11, 29), Player("Петрова", 2, 47)}));
    WritePlayerDirectory("PRS1", CycleBytes(3, Placed));
    WritePlayerDirectory("PRS2", CycleBytes(48, Placed));
  }

  // The title screen in play mode on the keys, ending with Esc and "Да".
  void RunTitle(const std::vector<Key>& keys) {
    ScriptKeys(backend, Then(keys, {kEsc, kEnter}));
    EXPECT_EQ(Run([] { EXPECT_TRUE(RunTitleScreen(PlayerEditing::kOn)); }), -1);
    EXPECT_EQ(backend.ScriptLeft(), 0u);
  }

  static bool ListShows(const Screen& frame, int row, std::string_view utf8, bool current) {
    return ShowsText(frame, 55, ListTop(row) + 2, Utf8ToCp866(utf8), current ? 0 : 10, current ? 7 : 8);
  }
  static bool BoxShows(const Screen& frame, std::string_view utf8) {
    const std::string text = Utf8ToCp866(utf8);
    return ShowsText(frame, (190 + 450 - 8 * static_cast<int>(text.size())) / 2 + 1, 167, text, 15, 4);
  }
  std::string Names() const {
    std::string names;
    const Bytes file = ReadFile("Pl.dat");
    for (std::size_t at = 0; at + kPlayerRecordSize <= file.size(); at += kPlayerRecordSize)
      names += Cp866ToUtf8({reinterpret_cast<const char*>(&file[at + 1]), file[at]}) + ";";
    return names;
  }

  std::vector<Screen> frames;  // at every wait for a key
};

TEST_F(PlayerEditorTest, InsTypesANewPlayerIntoTheCellBelowTheList) {
  // Keys a name cannot hold do nothing; Backspace takes the last letter.
  RunTitle(Then(Then({kIns}, Typed("Сидорах!")), Then({kBackspace, kBackspace, {true, scan::kLeft},
                                                      {false, key::kTab}},
                                                     Then(Typed("ов Ёж-Jr. 7"), {kEnter}))));
  EXPECT_EQ(Names(), "Иванов;Петрова;Сидоров Ёж-Jr. 7;");
  EXPECT_EQ(ReadFile("Pl.dat").size(), 3u * kPlayerRecordSize);
  EXPECT_EQ(ReadFile("Pl.dat")[2 * kPlayerRecordSize + 21], 0) << "no directory yet";
  // The entry, empty and after the first letter: the current cell's
  // colours and the cursor after the text, the only highlighted cell.
  ASSERT_GE(frames.size(), 3u);
  EXPECT_TRUE(ShowsText(frames[1], 55, ListTop(3) + 2, "_", 0, 7));
  EXPECT_TRUE(ShowsText(frames[2], 55, ListTop(3) + 2, "С_"_cp.view(), 0, 7));
  EXPECT_TRUE(ListShows(frames[2], 1, "Иванов", false));
  EXPECT_EQ(FramePixel(frames[2], 250, ListTop(3) + 10), 7);
  // Then the new player highlighted in the list.
  const Screen& after = frames[frames.size() - 2];
  EXPECT_TRUE(ListShows(after, 1, "Иванов", false));
  EXPECT_TRUE(ListShows(after, 3, "Сидоров Ёж-Jr. 7", true));
  EXPECT_EQ(FramePixel(after, 50, ListTop(4)), 8);
}

TEST_F(PlayerEditorTest, TheFirstPlayerTakesTheEmptyRowAndTheLastLeavesIt) {
  WriteFile("Pl.dat", {});
  RunTitle(Then(Then({kIns}, Typed("Я")), {kEnter, kDel, kEnter}));
  EXPECT_EQ(ReadFile("Pl.dat"), Bytes{});
  ASSERT_GE(frames.size(), 4u);
  EXPECT_TRUE(ShowsText(frames[1], 55, ListTop(1) + 2, "_", 0, 7));
  EXPECT_TRUE(ListShows(frames[3], 1, "Я", true));
  EXPECT_TRUE(ShowsText(frames[frames.size() - 2], 55, ListTop(1) + 2, " ", 0, 7)) << "one empty row again";
}

TEST_F(PlayerEditorTest, SpaceRenamesFromTheNameAndDelRemovesAfterYes) {
  std::vector<Key> keys = {kDown, kSpace};
  for (int i = 0; i < 6; ++i) keys.push_back(kBackspace);
  keys = Then(Then(keys, Typed("ушкина")), {kEnter, kUp, kDel, kEnter});
  RunTitle(keys);
  EXPECT_EQ(Names(), "Пушкина;");
  EXPECT_EQ(ReadFile("Pl.dat")[21], 2) << "the directory and the game stay";
  EXPECT_EQ(ReadFile("Pl.dat")[22], 47);
  ASSERT_GE(frames.size(), 4u);
  EXPECT_TRUE(ShowsText(frames[2], 55, ListTop(2) + 2, "Петрова_"_cp.view(), 0, 7));
  // The question as the quit question has it.
  const auto question = std::find_if(frames.begin(), frames.end(), [](const Screen& f) {
    return ShowsText(f, 366, 152, "ВЫ ХОТИТЕ УДАЛИТЬ ИГРОКА?"_cp.view(), 0, 7);
  });
  EXPECT_NE(question, frames.end());
  EXPECT_TRUE(ListShows(frames[frames.size() - 2], 1, "Пушкина", true));
  // Иванов's directory moved aside whole, with his record.
  FileTree removed = ReadTree(dir / "REMOVED");
  EXPECT_FALSE(std::filesystem::exists(dir / "PRS1"));
  EXPECT_EQ(removed["PRS1.1/Player.dat"], Player("Иванов", 0x11, 29));
  EXPECT_EQ(removed["PRS1.1/PlHis.prz"], CycleBytes(3, Placed));
  EXPECT_EQ(removed.count("PRS1.1/Faza.dat"), 1u);
}

// A name in the registry that the entry could not have typed (NUL and
// control bytes, other signs, a length byte past the record's 20
// characters): the rename's entry starts from what it accepts of it, and
// only that is written, whatever is kept or typed.
TEST_F(PlayerEditorTest, ARenameWritesOnlyWhatTheNameEntryAccepts) {
  const std::string withNul = std::string("Пет"_cp.view()) + '\0' + std::string("рова"_cp.view());
  const struct {
    const char* what;
    Bytes record;
    std::vector<Key> typed;
    std::string written;  // code page 866
  } cases[] = {
      {"NUL bytes", PlayerBytes(withNul, 2), {}, std::string("Петрова"_cp.view())},
      {"control bytes", PlayerBytes("\x1B[31mAnn\x07\r\n", 2), {}, "31mAnn"},
      {"blanks left by them", PlayerBytes("\x01 Ann \x01", 2), {}, "Ann"},
      {"length byte 21", PlayerBytes("ABCDEFGHIJKLMNOPQRST", 2, 0, 21), {}, "ABCDEFGHIJKLMNOPQRST"},
      {"length byte 255", PlayerBytes("Ann", 2, 0, 255), {}, "Ann"},
      {"a sign, then typed", PlayerBytes("Ann!", 2), Typed("a"), "Anna"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    WriteFile("Pl.dat", Joined({Player("Иванов", 0x11, 29), c.record}));
    RunTitle(Then(Then({kDown, kSpace}, c.typed), {kEnter}));
    const Bytes file = ReadFile("Pl.dat");
    ASSERT_EQ(file.size(), 2u * kPlayerRecordSize);
    EXPECT_EQ(file[kPlayerRecordSize], c.written.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[kPlayerRecordSize + 1]), c.written.size()), c.written);
    EXPECT_EQ(file[kPlayerRecordSize + 21], 2);
  }
}

TEST_F(PlayerEditorTest, RefusalsSayWhyAndChangeNothing) {
  const std::vector<Bytes> nine(9, Player("Игрок", 0));
  struct Case {
    const char* what;
    std::vector<Key> keys;
    const char* box;  // nullptr: none
    Bytes registry;   // nothing: the two players
    const char* journal = nullptr;  // what stands at the commit journal's name
  };
  std::vector<Bytes> named;
  for (int i = 0; i < 9; ++i) named.push_back(Player("Игрок " + std::to_string(i), 0));
  // More records than a change reads: rewritten from those, it would lose the rest.
  const std::vector<Bytes> tooMany(kMostRegistryRecords + 1, Player("Игрок", 0));
  const Case cases[] = {
      {"a blank name, then Esc", Then({kIns}, Then(Typed("   "), {kEnter, kEnter, kEsc})), "Введите имя игрока", {}},
      {"an empty name", {kIns, kEnter, kEnter, kEsc}, "Введите имя игрока", {}},
      {"the same name in other letters", Then({kIns}, Then(Typed(" иВАНОВ"), {kEnter, kEnter, kEsc})),
       "Игрок с таким именем уже есть", {}},
      {"renamed as the other",
       Then({kDown, kSpace, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace},
            Then(Typed("иванов"), {kEnter, kEnter, kEsc})),
       "Игрок с таким именем уже есть", {}},
      {"Esc leaves the entry", Then({kIns}, Then(Typed("Новый"), {kEsc, kSpace, kBackspace, kEsc})), nullptr, {}},
      {"nine players", {kIns, kEnter}, "Список игроков полон", Joined(named)},
      {"no to the question", {kDel, kRight, kEnter, kDel, kEsc}, nullptr, {}},
      {"Space and Del on no player", {kSpace, kDel}, nullptr, Bytes{}},
      {"a rename in a registry longer than is read", {kSpace, kEnter, kEnter}, "Pl.dat длиннее 4096 игроков",
       Joined(tooMany)},
      {"a removal in a registry longer than is read", {kDel, kEnter, kEnter}, "Pl.dat длиннее 4096 игроков",
       Joined(tooMany)},
      {"an addition beside a damaged journal", Then({kIns}, Then(Typed("Новый"), {kEnter, kEnter})),
       ".macrogame-journal поврежден", {}, "MGJ1, damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (!c.registry.empty() || std::string_view(c.what).starts_with("Space")) WriteFile("Pl.dat", c.registry);
    if (c.journal != nullptr) WriteFile(kJournalName, Bytes(c.journal, c.journal + std::strlen(c.journal)));
    const FileTree before = ReadTree(dir);
    RunTitle(c.keys);
    EXPECT_EQ(ReadTree(dir), before);
    const bool boxed = std::any_of(frames.begin(), frames.end(), [&](const Screen& f) { return c.box && BoxShows(f, c.box); });
    EXPECT_EQ(boxed, c.box != nullptr);
  }
}

// Refused in the words and the box of play mode's step that meets the
// same: another program plays him, or his directory (or the removed
// players' folder) is a link. Nothing is written, not even his record.
TEST_F(PlayerEditorTest, APlayerPlayedElsewhereOrLinkedIsNotRemoved) {
  const OutsideDirectory outside(dir);
  const struct {
    const char* what;
    const char* linked;  // nullptr: none, the player played elsewhere
    const char *line1, *line2;
  } cases[] = {
      {"played elsewhere", nullptr, "ИГРОКА ВЕДЕТ", "ДРУГАЯ ПРОГРАММА"},
      {"his directory a link", "PRS1", "ССЫЛКА ВМЕСТО КАТАЛОГА:", "НИЧЕГО НЕ ЗАПИСАНО"},
      {"the folder a link", "REMOVED", "ССЫЛКА ВМЕСТО КАТАЛОГА:", "НИЧЕГО НЕ ЗАПИСАНО"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    HeldLock played;
    if (c.linked == nullptr) {
      ASSERT_EQ(LockPlayerDirectory("PRS1", played), LockResult::kHeld);
    } else {
      std::filesystem::remove_all(outside.path);
      std::filesystem::rename(dir / "PRS1", outside.path);
      std::filesystem::create_directory_symlink(outside.path, dir / c.linked);
      if (std::string_view(c.linked) == "REMOVED") std::filesystem::rename(outside.path, dir / "PRS1");
    }
    const FileTree before = ReadTree(dir);
    RunTitle({kDel, kEnter, kEnter});
    EXPECT_EQ(ReadTree(dir), before);
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const Screen& f) {
      return ShowsTextAnywhere(f, Utf8ToCp866(c.line1), 15) && ShowsTextAnywhere(f, Utf8ToCp866(c.line2), 15);
    }));
    if (c.linked != nullptr) std::filesystem::remove(dir / c.linked);
  }
}

// A file where the removed players' folder goes, or a directory where his
// record goes in his directory (renamed over, it stopped the commit after
// it was made), is named in the box of an entry in the way; nothing is
// written, not even his record.
TEST_F(PlayerEditorTest, AnEntryWhereTheRemovalWritesIsNamed) {
  const struct {
    const char* entry;
    const char* named;
    bool directory;
  } cases[] = {{"REMOVED", "REMOVED", false}, {"PRS1/Player.dat", "PRS1\\Player.dat", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    SetUp();
    if (c.directory) std::filesystem::create_directory(dir / c.entry);
    else WriteFile(c.entry, {1});
    const FileTree before = ReadTree(dir);
    RunTitle({kDel, kEnter, kEnter});
    EXPECT_EQ(ReadTree(dir), before);
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const Screen& f) {
      return ShowsTextAnywhere(f, "МЕШАЕТ, НИЧЕГО НЕ ЗАПИСАНО:"_cp.view(), 15) && ShowsTextAnywhere(f, c.named, 15);
    }));
  }
}

TEST_F(PlayerEditorTest, ADirectoryStaysWhereAnotherPlayerUsesIt) {
  WriteFile("Pl.dat", Joined({Player("Иванов", 0x11, 29), Player("Петрова", 2, 47), Player("Двойник", 1)}));
  RunTitle({kDel, kEnter});
  EXPECT_EQ(Names(), "Петрова;Двойник;");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "PRS1"));
  EXPECT_FALSE(std::filesystem::exists(dir / "REMOVED"));
}

// The registry is replaced as a whole: the records past the ninth, which
// the list does not show, come through a change byte for byte; a second
// removal of the same directory name takes the next number.
TEST_F(PlayerEditorTest, ChangesKeepEveryRecordTheListDoesNotShow) {
  std::vector<Bytes> players = {Player("Иванов", 0x11, 29)};
  for (int i = 2; i <= 11; ++i) players.push_back(Player("Игрок " + std::to_string(i), static_cast<std::uint8_t>(i)));
  players[10][15] = 0xEE;  // a byte past the name, kept as it is
  WriteFile("Pl.dat", Joined(players));
  std::filesystem::create_directories(dir / "REMOVED/PRS1.1");
  LoadRegistry();
  CloseRegistry();
  ASSERT_EQ(RenamePlayer(1, Utf8ToCp866("Второй")), RegistryChange::kDone);
  ASSERT_EQ(RemovePlayer(0), RegistryChange::kDone);
  EXPECT_EQ(AddPlayer(Utf8ToCp866("Новый")), RegistryChange::kListFull);
  const Bytes file = ReadFile("Pl.dat");
  ASSERT_EQ(file.size(), 10u * kPlayerRecordSize);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + kPlayerRecordSize), Player("Второй", 2));
  EXPECT_EQ(Bytes(file.begin() + kPlayerRecordSize, file.end()), Joined({players.begin() + 2, players.end()}));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "REMOVED/PRS1.2"));
  EXPECT_EQ(registry.records, 10u);
  EXPECT_EQ(registry.players[0].name.view(), Utf8ToCp866("Второй"));
}

// Another program changed the registry since the list was read: the
// change is refused and the list shows the file as it is.
TEST_F(PlayerEditorTest, ARecordThatIsNoLongerListedIsLeftAlone) {
  LoadRegistry();
  CloseRegistry();
  const Bytes changed = Joined({Player("Петрова", 2, 47)});
  WriteFile("Pl.dat", changed);
  EXPECT_EQ(RemovePlayer(0), RegistryChange::kListChanged);
  EXPECT_EQ(RenamePlayer(1, Utf8ToCp866("Кто-то")), RegistryChange::kListChanged);
  EXPECT_EQ(ReadFile("Pl.dat"), changed);
  EXPECT_EQ(registry.records, 1u);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "PRS1"));
}

// A removal is one commit: the record kept in his directory, the directory
// moved into the folder (made by the first removal) and the registry
// without him. Cut off at any write, sync or rename, or killed at any
// instant, the world is as before or as after, whole.
class RemovalTest : public PlayerEditorTest {
 protected:
  void SetUp() override {
    PlayerEditorTest::SetUp();
    before = ReadTree(dir);
    after = WithDirectoryMoved(before, "PRS1/", "REMOVED/PRS1.1/");
    after["REMOVED/PRS1.1/Player.dat"] = Player("Иванов", 0x11, 29);
    after["Pl.dat"] = Player("Петрова", 2, 47);
  }
  static bool RemoveFirst() {
    LoadRegistry();
    CloseRegistry();
    return RemovePlayer(0) == RegistryChange::kDone;
  }
  FileTree before, after;
};

TEST_F(RemovalTest, CutOffAtAnyOperationTheWorldIsBeforeOrAfter) {
  // A removal whose renames are left to the next change is made too: it is
  // in place once the journal is gone.
  ExpectEveryFailureLeavesBeforeOrAfter(dir, before, after,
                                        [&] { return RemoveFirst() && !std::filesystem::exists(dir / kJournalName); });
  // The disk full: no record left in his directory, no folder made.
  WriteTree(dir, before);
  InjectFileFailure(FileOperation::kWrite, 3, ENOSPC);  // the registry's temporary file
  EXPECT_FALSE(RemoveFirst());
  ResetFileFailures();
  EXPECT_EQ(TreeDifference(ReadTree(dir), before), "");
}

TEST_F(RemovalTest, KilledAtAnyInstantTheWorldIsBeforeOrAfter) {
  ExpectKillsLeaveBeforeOrAfter(dir, before, after, [] { RemoveFirst(); }, 200);
}

// An addition and a rename, cut off at every operation or killed: the
// registry as before or as the change left it, whole.
TEST_F(PlayerEditorTest, AnAdditionOrARenameCutOffOrKilledLeavesTheRegistryOldOrNew) {
  const FileTree before = ReadTree(dir);
  const std::function<bool()> changes[] = {
      [] { return (LoadRegistry(), CloseRegistry(), AddPlayer(Utf8ToCp866("Новый"))) == RegistryChange::kDone; },
      [] { return (LoadRegistry(), CloseRegistry(), RenamePlayer(1, Utf8ToCp866("Сидорова"))) == RegistryChange::kDone; },
  };
  for (const auto& change : changes) {
    WriteTree(dir, before);
    ASSERT_TRUE(change());
    const FileTree after = ReadTree(dir);
    ASSERT_NE(after, before);
    ExpectEveryFailureLeavesBeforeOrAfter(dir, before, after,
                                          [&] { return change() && !std::filesystem::exists(dir / kJournalName); });
    ExpectKillsLeaveBeforeOrAfter(dir, before, after, [&] { change(); }, 100);
  }
}

// A registry whose renames fail after the commit is in place at the next
// change; the list shows it at once.
TEST_F(PlayerEditorTest, APlayerAddedWhoseRenameIsLeftToTheNextChangeIsListed) {
  LoadRegistry();
  CloseRegistry();
  InjectFileFailure(FileOperation::kRename, 2, EIO);  // the journal in place, Pl.dat not
  EXPECT_EQ(AddPlayer(Utf8ToCp866("Новый")), RegistryChange::kDone);
  ResetFileFailures();
  EXPECT_EQ(registry.records, 3u);
  EXPECT_EQ(RenamePlayer(2, Utf8ToCp866("Новый 2")), RegistryChange::kDone);
  EXPECT_EQ(Names(), "Иванов;Петрова;Новый 2;");
}

// Something at a temporary name of the change: a named pipe there (which
// once made the change wait for ever) is taken away and the player added;
// a directory that holds a file stays, and the change says so. Each in a
// child process with an alarm, so that waiting fails instead of hanging.
TEST_F(PlayerEditorTest, WhateverStandsAtATemporaryNameNeitherHangsNorIsLost) {
  const std::string journalPartial = std::string(".") + kJournalName + kPartialSuffix;
  const std::string registryPartial = std::string(".Pl.dat") + kPartialSuffix;
  const struct {
    std::string at;
    bool holdsAFile;
    RegistryChange result;
  } cases[] = {
      {journalPartial, false, RegistryChange::kDone},
      {registryPartial, false, RegistryChange::kDone},
      {journalPartial, true, RegistryChange::kEntryInTheWay},
  };
  const Bytes before = ReadFile("Pl.dat");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    WriteFile("Pl.dat", before);
    std::filesystem::remove_all(dir / c.at);
    if (c.holdsAFile) WriteTree(dir / c.at, {{"kept", {1}}});
    else ASSERT_EQ(mkfifo((dir / c.at).c_str(), 0644), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(20);  // generous: a change takes milliseconds
      LoadRegistry();
      CloseRegistry();
      _exit(static_cast<int>(AddPlayer(Utf8ToCp866("Новый"))));
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(c.result));
    EXPECT_EQ(ReadFile("Pl.dat").size(), before.size() + (c.result == RegistryChange::kDone ? kPlayerRecordSize : 0));
    EXPECT_EQ(std::filesystem::exists(dir / c.at / "kept"), c.holdsAFile);
  }
}

// A real process killed at random instants of a rename: the next change
// (which finishes or undoes a cut-off commit) finds the old registry or
// the new one, never a mix.
TEST_F(PlayerEditorTest, KilledAtAnyInstantTheRegistryIsOldOrNew) {
  const Bytes old = ReadFile("Pl.dat");
  const Bytes renamed = Joined({Player("Иванов", 0x11, 29), Player("Сидорова", 2, 47)});
  std::mt19937 random(20261221);
  std::uniform_int_distribution<int> instant(0, 3000);
  int asOld = 0, asNew = 0;
  for (int i = 0; i < 100; ++i) {
    WriteFile("Pl.dat", old);
    LoadRegistry();
    CloseRegistry();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(RenamePlayer(1, Utf8ToCp866("Сидорова")) == RegistryChange::kDone ? 0 : 1);
    std::this_thread::sleep_for(std::chrono::microseconds(instant(random)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    HeldLock world;
    ASSERT_EQ(BeginWorldChange(world), CommitResult::kDone);
    const Bytes now = ReadFile("Pl.dat");
    ASSERT_TRUE(now == old || now == renamed) << "kill " << i;
    (now == old ? asOld : asNew)++;
  }
  RecordProperty("killedBefore", asOld);
  RecordProperty("killedAfter", asNew);
}

TEST(PlayerNames, TidiedAndComparedWhateverTheLetterCase) {
  EXPECT_EQ(TidyName("  Иван Петров  "_cp.view()).view(), "Иван Петров"_cp.view());
  EXPECT_TRUE(TidyName("   ").empty());
  EXPECT_TRUE(TidyName("\x01\0 \x7F"sv).empty());
  EXPECT_EQ(TidyName("ABCDEFGHIJKLMNOPQRS TUV").view(), "ABCDEFGHIJKLMNOPQRS") << "20 at most, no blank after them";
  const struct {
    const char *a, *b;
    bool same;
  } cases[] = {
      {"ёлкин", "ЁЛКИН", true}, {"Яна", "яНА", true}, {"Smith", "sMITH", true}, {"Рита", "Пита", false},
      {"Ира", "Ира.", false},  {"пр", "ПР", true},     {"ая", "АЯ", true},     {"Е", "Ё", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SameName(Utf8ToCp866(c.a), Utf8ToCp866(c.b)), c.same) << c.a << " " << c.b;
}
