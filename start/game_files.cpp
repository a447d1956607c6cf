/*
 * Fills gameState from the phase file and manages opening of the shared historyFile, whose records
 * are kCycleRecordSize bytes. A file that cannot be opened for reading puts its name into
 * messageText, which the fatal message box then shows.
 */
#include "start/game_files.h"

#include <array>
#include <string>

#include "data/game_state.h"
#include "data/history_file.h"
#include "data/real48.h"
#include "platform/files/files.h"
#include "ui/panels.h"

void LoadPhase() {
  const std::string name = std::string(gameState.playerDir.view()) + "Faza.dat";
  DosFile file;
  if (OpenForReading(file, name, 6) != dos_error::kNone) {
    gameState.messageText = FileNotFoundText("Faza.dat");
    ShowFatalMessage(gameState.messageText);
  }
  // Each element takes six bytes, so element 2 is decoded from byte 12.
  std::array<std::uint8_t, 6 * kPhaseElements> block{};
  ReadRecords(file, block, kPhaseElements);
  for (int i = 0; i < kPhaseElements; ++i) gameState.phase[i] = DecodeReal48At(&block[6 * i]);
  // The tail follows the main elements directly and reuses their buffer, so kPhaseTailElements
  // must not exceed kPhaseElements.
  ReadRecords(file, block, kPhaseTailElements);
  for (int i = 0; i < kPhaseTailElements; ++i) gameState.phaseTail[i] = DecodeReal48At(&block[6 * i]);
  CloseFile(file);
}

void OpenHistory(bool isNew) {
  if (isNew) CreateOrFail(historyFile, HistoryFileName(), kCycleRecordSize);
  else ReopenHistory();
}

void ReopenHistory() {
  if (OpenForReading(historyFile, HistoryFileName(), kCycleRecordSize) == dos_error::kNone) return;
  gameState.messageText = FileNotFoundText("PlHis.prz");
  ShowFatalMessage(gameState.messageText);
}
