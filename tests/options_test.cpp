/*
 * Checks how command-line arguments and the lines of a lesson become settings, and what the help
 * text lists. ParseOptions takes an argv that begins with the program's name and gives back the
 * options, the request and an error text, empty when everything was understood. A cycle choice can
 * leave fields unset, which lets Over fill the player's gaps from a lesson and SetupOf supply what
 * is still missing. Most tests walk a table of arguments and expected results, with a trace that
 * shows the arguments of a failing row.
 */
#include "shell/options.h"

#include <gtest/gtest.h>

#include <vector>

// What was read before an error stands: "--play play" still sets play while the error names the
// stray word. Names must match in case, and a repeated switch is accepted.
TEST(ParseOptions, ReadsTheSwitchesAndRefusesAnythingElse) {
  const struct {
    std::vector<const char*> args;  // after the program's name
    bool play;
    const char* error;
  } cases[] = {
      {{}, false, ""},
      {{"--play"}, true, ""},
      {{"--play", "--play"}, true, ""},
      {{"--bogus"}, false, "unknown option: --bogus"},
      {{"--play", "play"}, true, "unknown option: play"},
      {{"--PLAY"}, false, "unknown option: --PLAY"},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = {"macrogame"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(testing::PrintToString(c.args));
    // The vector has no closing null pointer, so the parser has to stop by the count it is given.
    const ParsedOptions parsed = ParseOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(parsed.options.play, c.play);
    EXPECT_EQ(parsed.error, c.error);
  }
}

// A value may follow as the next argument or after "=". An empty value after "=" is judged as a
// value, while a missing one gets its own message. Help wins over version even when it comes
// second.
TEST(ParseOptions, TakesTheValuesOfTheWindowAndTheWorldAndAnswersHelpAndVersion) {
  const struct {
    std::vector<const char*> args;
    ProgramOptions expected;
    Request request;
    const char* error;
  } cases[] = {
      {{}, {}, Request::kRun, ""},
      {{"--world", "/srv/world", "--fullscreen", "--scale", "3"},
       {.world = "/srv/world", .fullScreen = true, .scale = 3}, Request::kRun, ""},
      {{"--scale=1", "--world=w", "--play"}, {.play = true, .world = "w", .scale = 1}, Request::kRun, ""},
      {{"--scale", "8"}, {.scale = 8}, Request::kRun, ""},
      {{"--scale", "0"}, {}, Request::kRun, "--scale takes a whole number from 1 to 8, not 0"},
      {{"--scale", "9"}, {}, Request::kRun, "--scale takes a whole number from 1 to 8, not 9"},
      {{"--scale", "2x"}, {}, Request::kRun, "--scale takes a whole number from 1 to 8, not 2x"},
      {{"--scale="}, {}, Request::kRun, "--scale takes a whole number from 1 to 8, not "},
      {{"--world"}, {}, Request::kRun, "--world needs a value: DIR"},
      {{"--fullscreen=yes"}, {}, Request::kRun, "--fullscreen takes no value"},
      {{"--version", "--help"}, {}, Request::kHelp, ""},
      {{"--version"}, {}, Request::kVersion, ""},
      // The first problem is the one told, also beside --help.
      {{"--help", "--bogus", "--scale", "0"}, {}, Request::kHelp, "unknown option: --bogus"},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = {"macrogame"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParsedOptions parsed = ParseOptions(static_cast<int>(argv.size()), argv.data());
    // Rows with an error are compared too: a refused value such as "--scale 9" must leave the
    // option at its default.
    EXPECT_EQ(parsed.options.play, c.expected.play);
    EXPECT_EQ(parsed.options.world, c.expected.world);
    EXPECT_EQ(parsed.options.fullScreen, c.expected.fullScreen);
    EXPECT_EQ(parsed.options.scale, c.expected.scale);
    EXPECT_EQ(parsed.request, c.request);
    EXPECT_EQ(parsed.error, c.error);
  }
}

TEST(HelpText, ListsEveryOptionWithinEightyColumns) {
  const std::string help = HelpText();
  // The line break, two blanks and the blank after the name make sure that the option opens a line
  // of its own and is not just mentioned in another's description.
  for (const char* option : {"--play", "--world DIR", "--fullscreen", "--scale N", "--help", "--version"})
    EXPECT_NE(help.find("\n  " + std::string(option) + " "), std::string::npos) << option;
  std::size_t start = 0;
  // Here end - start is the line's length without its line break, so 79 characters pass and 80
  // fail.
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
}

// The largest seed is 2^64 - 1. One more must be refused, not wrapped round to 0, and a minus sign
// is refused as well.
TEST(ParseOptions, TakesTheScenarioTheLevelAndTheSeedOfNewCycles) {
  const struct {
    std::vector<const char*> args;
    CycleChoice expected;
    const char* error;
  } cases[] = {
      {{"--scenario", "transition1993", "--level=hard", "--seed", "42"},
       {.scenario = EconomyScenario::kTransition1993, .difficulty = Difficulty::kHard, .seed = 42}, ""},
      {{"--scenario=debt"}, {.scenario = EconomyScenario::kDebtCrisis}, ""},
      {{"--seed=18446744073709551615"}, {.seed = 18446744073709551615u}, ""},
      {{"--scenario", "calm"}, {}, "--scenario takes one of stable, transition1993, stagflation, debt, not calm"},
      {{"--level", "Hard"}, {}, "--level takes one of easy, normal, hard, not Hard"},
      {{"--seed", "-1"}, {}, "--seed takes a whole number from 0 to 18446744073709551615, not -1"},
      {{"--seed", "18446744073709551616"}, {}, "--seed takes a whole number from 0 to 18446744073709551615, not 18446744073709551616"},
      {{"--seed="}, {}, "--seed takes a whole number from 0 to 18446744073709551615, not "},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = {"macrogame"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParsedOptions parsed = ParseOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(parsed.error, c.error);
    // A row with an error checks its message alone. In the others the fields not given are
    // compared too, so "--scenario=debt" must leave level and seed unset.
    if (*c.error != 0) continue;
    EXPECT_EQ(parsed.options.cycle.scenario, c.expected.scenario);
    EXPECT_EQ(parsed.options.cycle.difficulty, c.expected.difficulty);
    EXPECT_EQ(parsed.options.cycle.seed, c.expected.seed);
  }
  EXPECT_NE(HelpText().find("--scenario NAME"), std::string::npos);
}

TEST(LessonFile, GivesWhatItsLinesSayAndThePlayersChoiceGoesFirst) {
  // One text with the awkward cases together: a carriage return, a trailing blank, an unknown
  // level, a note and a key without a value. None of them may spoil the good lines.
  const CycleChoice lesson = ParseLesson("scenario=debt\r\nseed=12 \nlevel=loud\n# a note\nseed\n");
  EXPECT_EQ(lesson.scenario, EconomyScenario::kDebtCrisis);
  EXPECT_EQ(lesson.seed, 12u);
  EXPECT_FALSE(lesson.difficulty.has_value()) << "a level that means nothing";
  // The first argument wins field by field: seed 5 beats the lesson's 12, while the scenario,
  // unset there, comes from the lesson.
  const CycleChoice both = Over({.difficulty = Difficulty::kEasy, .seed = 5}, lesson);
  EXPECT_EQ(both.scenario, EconomyScenario::kDebtCrisis);
  EXPECT_EQ(both.difficulty, Difficulty::kEasy);
  EXPECT_EQ(both.seed, 5u);
  // With no seed chosen, the scenario decides: stagflation gets the default seed, the stable
  // economy none.
  EXPECT_EQ(SetupOf({}, EconomyScenario::kStagflation).seed, kDefaultSeed);
  EXPECT_FALSE(SetupOf({}, EconomyScenario::kStable).seed.has_value()) << "the calm economy unseeded has no shocks";
}
