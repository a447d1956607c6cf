// "Graphs.prz": the player's graph file, one record of 25 six-byte reals per
// month of the current cycle, month 0 being January of the base year, with
// no header. Reading only; the charts draw the values.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "graphs/graph_indicators.h"

// The file's months, series by series: series[p][m] is the value at
// position p of month m's record.
struct GraphFile {
  int months = 0;  // 0 to 48
  std::array<std::array<double, kMaxGraphMonths>, kGraphSeries> series{};

  // The months of the series at position p.
  std::span<const double> Series(int p) const {
    return {series[static_cast<std::size_t>(p)].data(), static_cast<std::size_t>(months)};
  }
};

// Reads the whole file at name: every whole record, at most the first 48; a
// trailing partial record is left out. Returns the DOS error of opening it
// (0 when it opened; graph then holds the file).
int ReadGraphFile(std::string_view name, GraphFile& graph);
