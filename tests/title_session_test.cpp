// Whole runs through the title screen on the demo world: every mode of
// every kind of player, the history and back, and the world's files after.
#include <gtest/gtest.h>

#include <map>

#include "data/game_state.h"
#include "shell/program.h"
#include "tests/headless_fixture.h"
#include "tools/lib/key_script.h"
#include "tools/lib/scripted_run.h"
#include "world/world_writer.h"

namespace {
using Files = std::map<std::string, std::vector<std::uint8_t>>;

Files WorldFiles(const std::filesystem::path& dir) {
  Files files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string name = std::filesystem::relative(entry.path(), dir).string();
    if (entry.is_directory()) {
      files[name + "/"] = {};
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    files[name] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}
}  // namespace

class TitleSessionTest : public HeadlessTest {};

TEST_F(TitleSessionTest, EveryModeLeavesTheWorldAsItWasButANewPlayersDirectory) {
  WriteWorld(dir);
  SetCurrentDirectory(dir.string());
  const Files before = WorldFiles(dir);
  struct Session {
    const char* keys;
    int exitCode;
    int month, year;  // of the game loaded, 0 when none
  };
  // The demo players: Иванов (a saved game in PRS1, month index 29),
  // Петрова (PRS2, 47), Кузнецов (none), Смирнова (a saved game in PRS3, 6),
  // Волков (none).
  const Session sessions[] = {
      {"Enter Down Enter Esc Esc  Down Enter Down Enter Esc Esc  Down Down Enter Down Enter Esc Down Esc  "
       "Esc Right Enter Esc Enter",
       0, 0, 0},
      {"Enter Enter Esc Enter", 0, 6, 1995},
      {"Enter Down Down Enter Esc Enter", 0, 6, 1995},
      {"Down Enter Enter Esc Enter", 0, 12, 1996},
      {"Up Up Enter Up Enter Esc Enter", 0, 7, 1993},
      {"Down Down Enter Enter Enter", 22, 0, 0},
  };
  for (const Session& s : sessions) {
    gameState = {};
    const ScriptedRun run = RunScripted(ParseKeyScript(s.keys), RunProgram);
    EXPECT_EQ(run.exitCode, s.exitCode) << s.keys << "\n" << run.errors << run.failure;
    EXPECT_FALSE(run.scriptRanOut) << s.keys;
    EXPECT_EQ(run.keysTyped, ParseKeyScript(s.keys).keys.size()) << s.keys;
    if (s.exitCode == 0) {
      EXPECT_EQ(run.output.rfind("До свидания!\n", 0), 0u) << s.keys;
    }
    if (s.month != 0) {
      EXPECT_EQ(gameState.month, s.month) << s.keys;
      EXPECT_EQ(gameState.year, s.year) << s.keys;
    }
  }
  Files after = WorldFiles(dir);
  // Кузнецов was given the first free number, 4.
  EXPECT_EQ(after.erase("PRS4/"), 1u);
  ASSERT_EQ(after.count("PRS4/PlHis.prz"), 1u);
  EXPECT_TRUE(after["PRS4/PlHis.prz"].empty());
  after.erase("PRS4/PlHis.prz");
  EXPECT_TRUE(after == before);
}
