#include "data/history_file.h"

#include <array>

#include "data/cycle_record.h"
#include "data/game_state.h"

DosFile historyFile;

std::string HistoryFileName() { return std::string(gameState.playerDir.view()) + "PlHis.prz"; }

void ReadLastCycle() {
  // The last record of a file cut inside it is the cut one, and an empty
  // file has none: reading there fails.
  const std::size_t whole = FileSizeInRecords(historyFile);
  SeekRecord(historyFile, whole == 0 || EndsInsideRecord(historyFile) ? whole : whole - 1);
  std::array<std::uint8_t, kCycleRecordSize> bytes{};
  ReadRecords(historyFile, bytes, 1);
  gameState.currentCycle = DecodeCycleRecord(bytes.data());
}

void CloseHistory() { CloseFile(historyFile); }
