#include "shell/options.h"

#include <gtest/gtest.h>

#include <vector>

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
    const ParsedOptions parsed = ParseOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(parsed.options.play, c.play);
    EXPECT_EQ(parsed.error, c.error);
  }
}
