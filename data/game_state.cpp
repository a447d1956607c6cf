#include "data/game_state.h"

#include <string>

#include "data/real48.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "ui/panels.h"

GameState gameState;

void LoadPhase() {
  const std::string name = std::string(gameState.playerDir.view()) + "Faza.dat";
  DosFile file;
  if (OpenForReading(file, name, 6) != dos_error::kNone) {
    gameState.messageText = FileNotFoundText("Faza.dat");
    ShowFatalMessage(gameState.messageText);
  }
  std::array<std::uint8_t, 6 * kPhaseElements> block{};
  ReadRecords(file, block, kPhaseElements);
  for (int i = 0; i < kPhaseElements; ++i) gameState.phase[i] = DecodeReal48At(&block[6 * i]);
  ReadRecords(file, block, kPhaseTailElements);
  for (int i = 0; i < kPhaseTailElements; ++i) gameState.phaseTail[i] = DecodeReal48At(&block[6 * i]);
  CloseFile(file);
}

void SetDate(std::uint8_t monthIndex) {
  gameState.year = static_cast<std::int16_t>(kBaseYear + monthIndex / 12);
  gameState.month = static_cast<std::uint8_t>(monthIndex % 12 + 1);
}
