// The player registry, the players' directories and the history file:
// what is read, what is created, and how failures end.
#include "data/registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include "data/history_file.h"
#include "start/game_files.h"
#include "start/player_modes.h"
#include "platform/cp866.h"
#include "tests/title_world.h"

// The tests write their own Pl.dat or history file into `dir`, call the loading code, and then
// compare the global registry and gameState, and often the file's bytes as well. Run gives the
// exit code with which the called code ended the program, or -1 when it simply returned. The
// registry is loaded before its rows are used and closed afterwards.
class RegistryTest : public TitleWorldTest {};

// The row count is the file size divided by 23, kept between 1 and 9. Thus 22 bytes still give one
// empty row, and 47 give two, the odd byte being ignored.
TEST_F(RegistryTest, TheListHasOneRowPerWholeRecordUpToNine) {
  struct Case {
    std::size_t bytes;
    int rows;
  };
  // 256 records: the whole count decides, not its low byte.
  const Case cases[] = {{0, 1}, {1, 1}, {22, 1}, {23, 1}, {46, 2}, {47, 2}, {9 * 23, 9}, {10 * 23, 9}, {256 * 23, 9}};
  for (const Case& c : cases) {
    Bytes file;
    // The first byte of each record is the name's length, 1, and the rest are letters that change
    // from record to record. The first name is therefore one character long once a whole record
    // exists.
    for (std::size_t i = 0; i < c.bytes; ++i) file.push_back(static_cast<std::uint8_t>(i % 23 == 0 ? 1 : 'A' + i / 23 % 26));
    WriteFile("Pl.dat", file);
    EXPECT_EQ(LoadRegistry(), c.rows) << c.bytes << " bytes";
    CloseRegistry();
    EXPECT_EQ(registry.players[0].name.len, c.bytes >= 23 ? 1 : 0) << c.bytes << " bytes";
    EXPECT_EQ(ReadFile("Pl.dat"), file) << "never written into";
  }
}

// The single row is the empty one offered to a new player. The file made on the way holds no
// records.
TEST_F(RegistryTest, AMissingRegistryIsCreatedEmpty) {
  EXPECT_EQ(LoadRegistry(), 1);
  CloseRegistry();
  EXPECT_TRUE(registry.players[0].name.empty());
  EXPECT_EQ(registry.players[0].dirCode, 0);
  ASSERT_TRUE(std::filesystem::is_regular_file(dir / "Pl.dat"));
  EXPECT_EQ(std::filesystem::file_size(dir / "Pl.dat"), 0u);
}

TEST_F(RegistryTest, ARegistryThatCannotBeOpenedIsARunTimeErrorAndStays) {
  // File names are matched without regard to case, so this directory stands in the way of Pl.dat.
  // It must lead to an error and not to a second, empty registry beside it.
  std::filesystem::create_directory(dir / "PL.DAT");
  EXPECT_EQ(Run([] { LoadRegistry(); }), 5);
  EXPECT_EQ(backend.errors, "Runtime error 5: Pl.dat: access denied\n");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "PL.DAT"));

  // Permission bits don't stop the superuser, so the second half could not fail as expected there.
  // The directory case above has already been checked by then.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads any file";
  std::filesystem::remove(dir / "PL.DAT");
  const Bytes player = PlayerBytes("Test", 1);
  WriteFile("Pl.dat", player);
  ::chmod((dir / "Pl.dat").c_str(), 0);
  // The error text accumulates, so the first message must go before the second is compared.
  backend.errors.clear();
  EXPECT_EQ(Run([] { LoadRegistry(); }), 5);
  EXPECT_EQ(backend.errors, "Runtime error 5: Pl.dat: access denied\n");
  ::chmod((dir / "Pl.dat").c_str(), 0644);
  EXPECT_EQ(ReadFile("Pl.dat"), player);
}

TEST_F(RegistryTest, ANameIsNeverLongerThanItsRecord) {
  struct Case {
    int lengthByte;
    std::size_t shown;
  };
  // A length byte above 20 is cut to 20, the room for the name. The fields after the name must
  // still decode correctly.
  const Case cases[] = {{0, 0}, {7, 7}, {20, 20}, {21, 20}, {255, 20}};
  const std::string name = "ABCDEFGHIJKLMNOPQRST";
  for (const Case& c : cases) {
    const PlayerRecord p = DecodePlayerRecord(PlayerBytes(name, 0x21, 5, c.lengthByte).data());
    EXPECT_EQ(p.name.view(), name.substr(0, c.shown)) << "length byte " << c.lengthByte;
    EXPECT_EQ(p.dirCode, 0x21);
    EXPECT_EQ(p.monthIndex, 5);
  }
}

TEST_F(RegistryTest, ANewPlayerTakesTheLowestFreeDirectory) {
  struct Case {
    std::vector<std::uint8_t> registered;
    std::uint8_t chosen;
  };
  // dirCode 16 names PRS0, which no new player would take anyway.
  const Case cases[] = {{{}, 1}, {{1, 3}, 2}, {{1, 2, 3}, 4}, {{0x11, 0x12}, 3}, {{16, 0}, 1}, {{0xF1, 2}, 3}};
  // Only the low four bits of a dirCode name the directory: 0x11 and 0x12 occupy 1 and 2, so 3 is
  // free, and 0xF1 occupies 1. A code of 0 occupies nothing.
  for (const Case& c : cases) {
    std::vector<Bytes> players;
    for (const std::uint8_t d : c.registered) players.push_back(PlayerBytes("P", d));
    players.push_back(PlayerBytes("New", 0));
    WriteFile("Pl.dat", Joined(players));
    const int rows = LoadRegistry();
    CloseRegistry();
    // With fewer than nine players registered, the newcomer's record is the last row listed.
    PlayerRecord& newcomer = registry.players[static_cast<std::size_t>(rows - 1)];
    ChooseDirNumber(newcomer);
    EXPECT_EQ(newcomer.dirCode, c.chosen) << ::testing::PrintToString(c.registered);
  }
}

TEST_F(RegistryTest, PlayersPastTheNinthKeepTheirDirectories) {
  // The ninth is new; the tenth, not listed, plays in PRS1; the nineteenth in PRS4.
  std::vector<Bytes> players;
  for (const std::uint8_t d : {2, 3, 5, 6, 7, 8, 9, 10, 0, 0x11, 0, 0, 0, 0, 0, 0, 0, 0, 4})
    players.push_back(PlayerBytes("P", d));
  WriteFile("Pl.dat", Joined(players));
  EXPECT_EQ(LoadRegistry(), 9);
  CloseRegistry();
  // Bits 1 to 10 are set: 2, 3 and 5 to 10 from the listed players, 1 from the tenth record's 0x11
  // and 4 from the nineteenth. Taking only the nine listed rows would hand out PRS1, which belongs
  // to someone.
  EXPECT_EQ(registry.usedDirs, std::bitset<16>(0b11111111110));
  ChooseDirNumber(registry.players[8]);
  EXPECT_EQ(registry.players[8].dirCode, 11);
}

// A damaged registry of 64 GiB (a sparse file) lists its first players at
// once, and the directories of the records read are in use.
TEST_F(RegistryTest, AHugeRegistryIsReadOnlyAsFarAsItsRecordsGo) {
  WriteFile("Pl.dat", Joined({PlayerBytes("P", 3), PlayerBytes("Q", 0)}));
  // The added part reads as zeros, that is, as records with an empty name and dirCode 0. They fill
  // the list up to nine rows but mark no directory as used.
  std::filesystem::resize_file(dir / "Pl.dat", std::uintmax_t{1} << 36);
  EXPECT_EQ(LoadRegistry(), 9);
  CloseRegistry();
  EXPECT_EQ(registry.records, kMostRegistryRecords);
  EXPECT_EQ(registry.players[1].name.view(), "Q");
  EXPECT_EQ(registry.usedDirs, std::bitset<16>(0b1000));
  std::vector<PlayerRecord> again;
  // Loading stops quietly at the limit, but reading again reports the excess instead of returning
  // a partial list.
  EXPECT_EQ(ReadRegistryAgain(again), RegistryRead::kTooLong);
}

TEST_F(RegistryTest, TheDirectoryAndTheModesComeFromTheDirCode) {
  struct Case {
    std::uint8_t dirCode;
    std::string_view dir;
    int modes;
  };
  // The digit is the character '0' plus the low four bits, so 12 gives '<'. Code 0 allows one
  // mode, 1 to 15 allow two, and any higher bit allows three.
  const Case cases[] = {{1, "PRS1", 2}, {2, "PRS2", 2}, {17, "PRS1", 3}, {16, "PRS0", 3},
                        {18, "PRS2", 3}, {0xF9, "PRS9", 3}, {0, "PRS0", 1}, {12, "PRS<", 2}};
  for (const Case& c : cases) {
    PlayerRecord p;
    p.dirCode = c.dirCode;
    EXPECT_EQ(PlayerDirName(p).view(), c.dir) << int(c.dirCode);
    EXPECT_EQ(AvailableModes(p), c.modes) << int(c.dirCode);
  }
}

TEST_F(RegistryTest, OnlyANewPlayerGetsADirectoryAndOnlyForThisRun) {
  const Bytes file = Joined({PlayerBytes("A", 1), PlayerBytes("B", 3), PlayerBytes("C", 0)});
  WriteFile("Pl.dat", file);
  LoadRegistry();
  // A player with a dirCode is an old one: the result is false and the directory is not even
  // looked for.
  EXPECT_FALSE(EnterPlayerDirectory(registry.players[0]));
  EXPECT_EQ(gameState.playerDir.view(), "PRS1\\");
  EXPECT_FALSE(std::filesystem::exists(dir / "PRS1")) << "taken to exist, not created";
  EXPECT_TRUE(EnterPlayerDirectory(registry.players[2]));
  CloseRegistry();
  EXPECT_EQ(gameState.playerDir.view(), "PRS2\\");
  EXPECT_EQ(registry.players[2].dirCode, 2);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "PRS2"));
  // The chosen number lives only in the loaded record; entering the directory must not write the
  // registry.
  EXPECT_EQ(ReadFile("Pl.dat"), file);
}

TEST_F(RegistryTest, ALeftOverDirectoryMustBeDeletedFirst) {
  for (const bool asFile : {false, true}) {
    SetUp();
    WriteFile("Pl.dat", PlayerBytes("New", 0));
    if (asFile) WriteFile("prs1", {1, 2, 3});
    else WritePlayerDirectory("prs1", {7});
    LoadRegistry();
    // The message waits for a key before the program ends, so one must be queued.
    backend.Script(key::kEnter);
    EXPECT_EQ(Run([] { EnterPlayerDirectory(registry.players[0]); }), 22);
    CloseRegistry();
    EXPECT_EQ(gameState.messageText.view(), "Удалите каталог PRS1"_cp.view());
    // Neither a file nor a directory of that name may be touched, whatever its case.
    EXPECT_EQ(ReadFile(asFile ? "prs1" : "prs1/PlHis.prz"), (asFile ? Bytes{1, 2, 3} : Bytes{7}));
  }
}

TEST_F(RegistryTest, ANewPlayersHistoryIsCreatedEmptyAnOldOnesMustExist) {
  std::filesystem::create_directory(dir / "PRS1");
  gameState.playerDir = "PRS1\\";
  OpenHistory(true);
  CloseHistory();
  ASSERT_TRUE(std::filesystem::is_regular_file(dir / "PRS1/PlHis.prz"));
  EXPECT_EQ(std::filesystem::file_size(dir / "PRS1/PlHis.prz"), 0u);

  for (const std::string_view playerDir : {"PRS2\\", "PRS1\\"}) {
    // On the second pass the file is already gone; remove then just returns false. So PRS2 tests a
    // missing directory and PRS1 an existing one without the file, with the same message for both.
    std::filesystem::remove(dir / "PRS1/PlHis.prz");
    gameState.playerDir = playerDir;  // PRS2 does not exist at all
    backend.Script(key::kEnter);
    EXPECT_EQ(Run([] { OpenHistory(false); }), 22);
    EXPECT_EQ(gameState.messageText.view(), "Файл PlHis.prz не найден"_cp.view());
  }
}

TEST_F(RegistryTest, TheLastRecordIsTheCurrentCycle) {
  struct Case {
    Bytes history;
    int exitCode;        // -1: read
    std::uint8_t months;  // of the cycle read
  };
  // The second cycle holds the same values negated, so the sign alone tells which record was read.
  const Bytes first = CycleBytes(48, Placed), second = CycleBytes(1, [](int s, int k) { return -Placed(s, k); });
  // A damaged end is an error even when a whole record precedes it: the reader does not fall back
  // to the last complete cycle.
  const Case cases[] = {
      {{}, 100, 0},
      {Bytes(500, 1), 100, 0},
      {first, -1, 48},
      {Joined({first, second}), -1, 1},
      {Joined({first, second, Bytes(1152, 9)}), 100, 0},  // the last record cut short
      {Joined({first, Bytes(1, 9)}), 100, 0},
  };
  std::filesystem::create_directory(dir / "PRS1");
  gameState.playerDir = "PRS1\\";
  for (const Case& c : cases) {
    WriteFile("PRS1/PlHis.prz", c.history);
    // Clearing the cycle keeps values from the previous case from passing as freshly read ones.
    gameState.currentCycle = {};
    backend.errors.clear();
    OpenHistory(false);
    EXPECT_EQ(Run(ReadLastCycle), c.exitCode) << c.history.size() << " bytes";
    CloseHistory();
    if (c.exitCode == 100) {
      EXPECT_EQ(backend.errors, "Runtime error 100: PRS1\\PlHis.prz: read past the end of the file\n");
      continue;
    }
    const CycleRecord& cycle = gameState.currentCycle;
    EXPECT_EQ(cycle.monthCount, c.months);
    const double sign = c.months == 1 ? -1 : 1;
    // Slot 0 of each series lies at offsets 0, 288, 576 and 864.
    for (int s = 0; s < kCycleSeries; ++s) EXPECT_EQ(cycle.series[s][0], sign * Placed(s, 0));
    // The last slot of the last series shows that the values are placed correctly up to the end of
    // the data.
    EXPECT_EQ(cycle.series[3][47], sign * Placed(3, 47));
  }
}

TEST(CycleValuesTest, StartAndEndStayInsideThePlayedMonths) {
  struct Case {
    int monthCount;
    int played, start, end;  // slots
  };
  // The month count is capped at the 48 slots, so 255 counts as 48. The start is slot 1 once two
  // months are played, and slot 0 with only one; the end is the last played slot, 9 for ten
  // months.
  const Case cases[] = {{1, 1, 0, 0}, {2, 2, 1, 1}, {10, 10, 1, 9}, {48, 48, 1, 47}, {49, 48, 1, 47}, {255, 48, 1, 47}};
  for (const Case& c : cases) {
    const CycleRecord cycle = DecodeCycleRecord(CycleBytes(c.monthCount, Placed).data());
    EXPECT_EQ(PlayedMonths(cycle), c.played) << c.monthCount;
    for (int s = 0; s < kCycleSeries; ++s) {
      EXPECT_EQ(StartValue(cycle, s), Placed(s, c.start)) << c.monthCount;
      EXPECT_EQ(EndValue(cycle, s), Placed(s, c.end)) << c.monthCount;
    }
  }
  EXPECT_EQ(PlayedMonths(DecodeCycleRecord(CycleBytes(0, Placed).data())), 0);
}
