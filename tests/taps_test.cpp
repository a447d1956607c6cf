// Taps and clicks on the screen in play mode, on the headless backend: a
// tap moves the cursor of a list menu, the main menu or a policy editor to
// what it touches, and a tap on the current item chooses it; the screen
// after it is the one the keys that do the same show, pixel for pixel. The
// front end alone drops taps. A tap on "Да" or "Нет" answers a question.
// Also the keys each screen offers to a device that shows keys to tap.
#include <string>

#include "platform/keys/keyboard.h"
#include "shell/program.h"
#include "tests/play_world.h"
#include "tools/lib/key_script.h"
#include "tools/lib/scripted_run.h"

namespace {
// The first row of the player list, the third of the mode menu, main-menu
// items 3 (fiscal policy) and 7 (the month's end), the fiscal editor's
// first and fourth tax rates.
constexpr const char* kFirstPlayer = "tap:100,135";
constexpr const char* kSecondPlayer = "tap:100,150";
constexpr const char* kSavedGameMode = "tap:400,190";
constexpr const char* kFiscalItem = "tap:60,200";
constexpr const char* kMonthEndItem = "tap:160,320";
constexpr const char* kTurnoverTax = "tap:230,65";
constexpr const char* kIncomeTax = "tap:230,128";
constexpr const char* kSavedGameKeys = "Enter Down Down Enter";
// "Да" and "Нет" of the main menu's questions and of the title screen's.
constexpr const char* kMenuYes = "tap:275,175";
constexpr const char* kMenuNo = "tap:365,175";
constexpr const char* kTitleYes = "tap:420,175";
constexpr const char* kTitleNo = "tap:510,175";

std::string Words(std::initializer_list<std::string> words) {
  std::string line;
  for (const std::string& word : words) line += word + " ";
  return line;
}
}  // namespace

class TapsTest : public PlayWorldTest {
 protected:
  ScriptedRun Run(const std::string& keys, bool play = true) {
    ScriptedRun run = RunScripted(ParseKeyScript(keys), [play] { RunProgramWith({.play = play}); });
    playSession = PlaySession{};
    return run;
  }
  // The screen the script ends on, from a fresh world.
  Screen LastShot(const std::string& keys, bool play = true) {
    WriteWorld(dir);
    const ScriptedRun run = Run(keys + " shot", play);
    EXPECT_EQ(run.failure, "") << keys;
    return run.shots.empty() ? Screen{} : run.shots.back();
  }
};

TEST_F(TapsTest, ATapDoesWhatTheKeysForTheSameMoveDo) {
  const std::string saved = Words({kFirstPlayer, kSavedGameMode, kSavedGameMode});
  const std::string fiscal = Words({kSavedGameKeys, "Up Enter"});
  struct Case {
    std::string taps, keys;
  };
  const Case cases[] = {
      {kSecondPlayer, "Down"},
      {kFirstPlayer, "Enter"},
      {Words({kFirstPlayer, kSavedGameMode}), "Enter Down Down"},
      {saved, kSavedGameKeys},
      {Words({saved, kFiscalItem}), Words({kSavedGameKeys, "Up"})},
      {Words({saved, kFiscalItem, kFiscalItem}), fiscal},
      {Words({fiscal, kIncomeTax}), Words({fiscal, "Down Down Down"})},
      {Words({fiscal, kIncomeTax, kIncomeTax}), Words({fiscal, "Down Down Down Space"})},
      {Words({fiscal, kTurnoverTax}), Words({fiscal, "Space"})},
      // Beside every item, on the main menu's item 4 that no key reaches,
      // and on the fiscal editor's fixed cells, a tap does nothing.
      {Words({saved, "tap:5,5"}), kSavedGameKeys},
      {Words({saved, "tap:300,270"}), kSavedGameKeys},
      {Words({fiscal, "tap:300,240 tap:320,65 tap:5,340"}), fiscal},
      {Words({kFirstPlayer, "tap:400,240"}), "Enter"},
  };
  for (const Case& c : cases) {
    const Screen tapped = LastShot(c.taps), typed = LastShot(c.keys);
    EXPECT_EQ(Differences(tapped.pixels, typed.pixels), 0) << c.taps << " against " << c.keys;
  }
}

// Every yes/no question of play mode answered by a tap on "Да" or "Нет":
// the run ends as the one that answers with the keys, on the same screen
// and the same world.
TEST_F(TapsTest, ATapOnYesOrNoAnswersTheQuestion) {
  const std::string setTax = Words({kSavedGameKeys, "Up Enter Space Esc 3 0 Enter Esc Down"});
  struct Case {
    std::string taps, keys;
    bool writes;  // whether the answer changes the world
  };
  const Case cases[] = {
      {Words({"Esc", kTitleYes}), "Esc Enter", false},  // the game ends
      {Words({"Esc", kTitleNo}), "Esc Right Enter", false},
      {Words({"Del", kTitleYes}), "Del Enter", true},  // the player is removed
      {Words({"Del", kTitleNo}), "Del Right Enter", false},
      {Words({kSavedGameKeys, "Enter", kMenuYes}), Words({kSavedGameKeys, "Enter Enter"}), true},  // the month's end
      {Words({kSavedGameKeys, "Enter", kMenuNo}), Words({kSavedGameKeys, "Enter Right Enter"}), false},
      {Words({kSavedGameKeys, "Right Enter", kMenuYes}), Words({kSavedGameKeys, "Right Enter Enter"}), true},  // resigning
      {Words({kSavedGameKeys, "Right Enter", kMenuNo}), Words({kSavedGameKeys, "Right Enter Right Enter"}), false},
      {Words({setTax, "Esc Enter", kMenuYes}), Words({setTax, "Esc Enter Enter"}), false},  // leaving, the tax lost
      {Words({setTax, "Esc Enter", kMenuNo}), Words({setTax, "Esc Enter Right Enter"}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taps);
    WriteTree(dir, start);
    const ScriptedRun tapped = Run(c.taps + " shot");
    const FileTree tappedWorld = ReadTree(dir);
    WriteTree(dir, start);
    const ScriptedRun typed = Run(c.keys + " shot");
    EXPECT_EQ(tapped.failure, "");
    EXPECT_EQ(tapped.exitCode, typed.exitCode);
    EXPECT_EQ(tapped.scriptRanOut, typed.scriptRanOut);
    ASSERT_EQ(tapped.shots.size(), typed.shots.size());
    for (std::size_t i = 0; i < typed.shots.size(); ++i)
      EXPECT_EQ(Differences(tapped.shots[i].pixels, typed.shots[i].pixels), 0);
    EXPECT_EQ(TreeDifference(tappedWorld, ReadTree(dir)), "");
    EXPECT_EQ(tappedWorld != start, c.writes);
  }
}

// Taps alone but the digits, Enter and Esc (the keys a touch device shows):
// the month ends on the policy the fiscal editor left.
TEST_F(TapsTest, AMonthPlayedByTapsTakesTheTaxTheEditorWasGiven) {
  const ScriptedRun run = Run(Words({kFirstPlayer, kSavedGameMode, kSavedGameMode, kFiscalItem, kFiscalItem,
                                     kTurnoverTax, "Esc 3 0 Enter Esc", kMonthEndItem, kMonthEndItem, kMenuYes}));
  EXPECT_TRUE(run.scriptRanOut);
  PhaseBlock edited = PhaseOf(FileOf(start, "PRS1/Faza.dat"));
  edited[0] = 0.3;
  EXPECT_EQ(TreeDifference(ReadTree(dir), ExpectStep(start, kSavedGamePlayer, ModelStep::kEndMonth, edited).world), "");
}

// Without options the program answers keys alone, exactly as before: a
// tap is dropped, and the keys after it do what they always did.
TEST_F(TapsTest, TheFrontEndAloneDropsTaps) {
  for (const std::string& keys : {std::string("Down"), std::string(kSavedGameKeys)}) {
    const Screen tapped = LastShot(Words({kSecondPlayer, kFirstPlayer, keys, kFiscalItem, kFiscalItem}), false);
    EXPECT_EQ(Differences(tapped.pixels, LastShot(keys, false).pixels), 0) << keys;
  }
  // The quit question stays up after a tap on "Да".
  EXPECT_EQ(Differences(LastShot(Words({"Esc", kTitleYes}), false).pixels, LastShot("Esc", false).pixels), 0);
}

TEST_F(TapsTest, EachScreenOffersTheKeysItsHintsName) {
  using namespace screen_keys;
  const std::string fiscal = Words({kSavedGameKeys, "Up Enter"});
  struct Case {
    std::string keys;
    std::uint16_t offered;
  };
  const Case cases[] = {
      {"", kSpace | kInsert | kDelete},
      {"Enter", 0},                    // the mode menu: Enter and Esc
      {"Ins", kText},                  // a new player's name: letters too
      {"Ins Esc", kSpace | kInsert | kDelete},
      {kSavedGameKeys, 0},
      {fiscal, kSpace},
      {Words({fiscal, "Space"}), kNumber},
      {Words({fiscal, "Space 3 Enter"}), kSpace},
      {Words({kSavedGameKeys, "Left Enter"}), kF9},  // the graphs' indicators
  };
  for (const Case& c : cases) {
    WriteWorld(dir);
    const ScriptedRun run = Run(c.keys + " shot");
    ASSERT_EQ(run.shotKeys.size(), 1u) << c.keys;
    EXPECT_EQ(run.shotKeys[0], c.offered) << c.keys;
  }
}

TEST(TapQueue, TapsAreTakenOnlyWhenAskedAndKeepTheirPlaceAmongTheKeys) {
  KeyQueue dropping;
  dropping.PushTap({1, 2});
  EXPECT_TRUE(dropping.Empty());

  KeyQueue typed;
  typed.tapsTaken = true;
  typed.Push('a');
  typed.PushTap({10, 20});
  typed.PushExtended(scan::kTap);  // a key's own 254 is no tap
  typed.PushTap({30, 40});
  KeyQueue keys;
  keys.tapsTaken = true;
  typed.MoveTo(keys);
  EXPECT_TRUE(typed.Empty());
  const std::uint8_t expected[] = {'a', 0, scan::kTap, 0, scan::kTap, 0, scan::kTap};
  const std::int16_t tapX[] = {0, 0, 10, 10, 10, 10, 30};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(keys.Pop(), expected[i]) << i;
    EXPECT_EQ(keys.LastTap().x, tapX[i]) << i;
  }
  EXPECT_TRUE(keys.Empty());
}
