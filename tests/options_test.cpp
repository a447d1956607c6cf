/*
 * Feeds command lines to ParseOptions and compares the options, the request and the error message
 * that come back, then checks the layout of HelpText. Each table row is turned into an argument
 * vector with the program's name in front. Options, request and error are checked independently,
 * because a command line that is refused still reports what was read from it.
 */
#include "shell/options.h"

#include <gtest/gtest.h>

#include <vector>

// A switch read before the bad word keeps its effect: "--play play" gives both play and an error.
// Repeating a switch is no error, and case matters.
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
    // No null pointer follows the last argument here, so the parser has to go by the count.
    const ParsedOptions parsed = ParseOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(parsed.options.play, c.play);
    EXPECT_EQ(parsed.error, c.error);
  }
}

TEST(ParseOptions, TakesTheValuesOfTheWindowAndTheWorldAndAnswersHelpAndVersion) {
  const struct {
    std::vector<const char*> args;
    // Fields a row does not name keep the defaults of ProgramOptions, so the rows with a refused
    // value also require that the default stays in place.
    ProgramOptions expected;
    // Help wins over version even when it comes second, and stays requested beside an error.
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
  // The newline, the two blanks and the blank after it make sure the option begins a line of its
  // own and is not just mentioned in a sentence.
  for (const char* option : {"--play", "--world DIR", "--fullscreen", "--scale N", "--help", "--version"})
    EXPECT_NE(help.find("\n  " + std::string(option) + " "), std::string::npos) << option;
  std::size_t start = 0;
  // Measures from one newline to the next, without the newline itself; 79 characters leave the
  // last of eighty columns free.
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
}
