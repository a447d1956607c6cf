/*
 * Turns the file's month-by-month records into one array per series, so that a chart can take a
 * series as one contiguous span.
 */
#include "graphs/graph_file.h"

#include <algorithm>

#include "data/real48.h"
#include "platform/files/files.h"

int ReadGraphFile(std::string_view name, GraphFile& graph) {
  graph = {};
  DosFile file;
  if (const int error = OpenForReading(file, name, kGraphRecordSize)) return error;
  graph.months = static_cast<int>(std::min<std::size_t>(FileSizeInRecords(file), kMaxGraphMonths));
  std::array<std::uint8_t, kGraphRecordSize> record{};
  for (std::size_t m = 0; m < static_cast<std::size_t>(graph.months); ++m) {
    ReadRecords(file, record, 1);
    // Reals lie six bytes apart: position 3 starts at byte 18 of the record.
    for (std::size_t p = 0; p < kGraphSeries; ++p) graph.series[p][m] = DecodeReal48At(&record[6 * p]);
  }
  CloseFile(file);
  return 0;
}
