// The phase file and the date.
#include "data/game_state.h"
#include "tests/headless_fixture.h"
#include "model/real48_encoder.h"
#include "start/game_files.h"

class GameStateTest : public HeadlessTest {
 protected:
  // Element i is the six-byte real of value i, except the rating element, which gets 0.5. Bytes
  // after the last whole element stay zero.
  void WritePhase(std::size_t bytes) {
    std::filesystem::create_directory(dir / "PRS1");
    std::vector<std::uint8_t> data(bytes, 0);
    for (std::size_t i = 0; i + 6 <= bytes; i += 6) {
      const Real48 r = EncodeReal48(i == 6 * kRatingElement ? 0.5 : double(i / 6));
      std::copy(r.begin(), r.end(), data.begin() + static_cast<std::ptrdiff_t>(i));
    }
    WriteFile("PRS1/Faza.dat", data);
    gameState.playerDir = "PRS1\\";
  }
};

TEST_F(GameStateTest, LoadsFromElevenHundredTenBytesOn) {
  // 1110 bytes are 185 reals, the last of them number 184, read back as phaseTail[2]; what follows
  // in the longer file is ignored.
  for (const std::size_t bytes : {1110u, 1200u}) {
    WritePhase(bytes);
    // The reset also drops the directory that WritePhase set, so it is given again.
    gameState = {};
    gameState.playerDir = "PRS1\\";
    EXPECT_EQ(Run(LoadPhase), -1);
    EXPECT_EQ(gameState.phase[0], 0);
    EXPECT_EQ(gameState.phase[100], 100);
    EXPECT_EQ(gameState.phase[kRatingElement], 0.5);
    EXPECT_EQ(gameState.phaseTail[2], 184);
  }
}

TEST_F(GameStateTest, AShortPhaseFileIsARunTimeError) {
  // 1109 is one byte less than the shortest file that loads.
  for (const std::size_t bytes : {1109u, 0u, 6u}) {
    WritePhase(bytes);
    EXPECT_EQ(Run(LoadPhase), 100) << bytes;
  }
  EXPECT_NE(backend.errors.find("Runtime error 100: PRS1\\Faza.dat:"), std::string::npos);
}

TEST_F(GameStateTest, AMissingPhaseFileEndsInTheMessageBox) {
  std::filesystem::create_directory(dir / "PRS2");
  gameState.playerDir = "PRS2\\";
  backend.Script(key::kEnter);
  EXPECT_EQ(Run(LoadPhase), 22);
  EXPECT_EQ(std::string(gameState.messageText.view()), "\x94\xA0\xA9\xAB Faza.dat \xAD\xA5 \xAD\xA0\xA9\xA4\xA5\xAD");
  EXPECT_EQ(Pixel(190, 150), 4);
}

TEST_F(GameStateTest, DateFromMonthIndex) {
  // Index 0 is January 1993: the year is 1993 + n / 12 and the month n % 12 + 1. The largest byte,
  // 255, is 21 years and 3 months on, April 2014.
  const int cases[][3] = {{0, 1, 1993}, {12, 1, 1994}, {47, 12, 1996}, {48, 1, 1997}, {255, 4, 2014}};
  for (const auto& c : cases) {
    SetDate(static_cast<std::uint8_t>(c[0]));
    EXPECT_EQ(gameState.month, c[1]);
    EXPECT_EQ(gameState.year, c[2]);
  }
}
