// The tables of the export, one per CSV file, built from what the
// program's own readers decode. Every number is written exactly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/cycle_record.h"
#include "data/registry.h"
#include "graphs/graph_file.h"
#include "reports/header_records.h"
#include "reports/report_file.h"
#include "tools/data_tool/csv.h"

// "1993-01" for month 0 of the game, "1994-02" for month 13.
std::string MonthLabel(int month);

// A title in code page 866 as a file name: Cyrillic letters spelled in
// Latin ones, lower case, words joined by "-" ("Прибыль банков" gives
// "pribyl-bankov").
std::string FileNameOf(std::string_view title);

// Name, directory, saved-game flags, current month and year of each player.
CsvTable RegistryTable(const std::vector<PlayerRecord>& players);

// The cycles of a player's history: one line per cycle and month played,
// and one line per cycle with its start and end as the history shows them.
// prefix names the player's files ("prs1-").
CsvTable HistoryTable(const std::string& prefix, const std::vector<CycleRecord>& cycles);
CsvTable HistorySummaryTable(const std::string& prefix, const std::vector<CycleRecord>& cycles);

// Report k (0 to 11): one line per month of the open report file, one
// column per value, each headed by the captions of the header cells over
// it (lines joined by a blank, the upper cells first, joined by " / ").
CsvTable ReportTable(const std::string& prefix, int k, const LayoutHeader& header, ReportFile& report);

// The 25 series of the graph file, one line per month: one column per
// indicator, two for a paired one, named with the caption and the legend.
CsvTable GraphTable(const std::string& prefix, const GraphFile& graph);

// Whole records of a file, each decoded by the program's reader.
std::vector<CycleRecord> HistoryCycles(const std::vector<std::uint8_t>& file);
