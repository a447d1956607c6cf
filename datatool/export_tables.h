// The tables of the export, one per CSV file or sheet, built from what the
// program's own readers decode: the screens' captions (their line-break
// hyphens joined), and every number as the six-byte real it is, with the
// decimals the screen shows it with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/cycle_record.h"
#include "data/registry.h"
#include "graphs/graph_file.h"
#include "reports/header_records.h"
#include "reports/report_file.h"

inline constexpr int kGeneralFormat = -1;  // decimals of a number no screen fixes

struct Number {
  double value = 0;  // a six-byte real, written as its shortest decimal
  int decimals = kGeneralFormat;
  // What the screen multiplied a six-byte real by to show it (100 for a
  // percent): the decimal written is the shortest that gives that real
  // back once divided by it.
  double scale = 1;
};
// A text in code page 866, or a number.
using Cell = std::variant<std::string, Number>;

// A caption over columns left .. right - 1 and header rows top .. bottom - 1,
// as a cell of the screen's table head.
struct HeaderSpan {
  std::string caption;  // code page 866
  int left = 0, right = 1, top = 0, bottom = 1;
};

struct Table {
  std::string name;   // of its file, ASCII, without extension: "prs1-cycle-02-graphs"
  std::string title;  // code page 866, as on screen: the sheet's name
  int headerRows = 1;
  std::vector<HeaderSpan> header;
  std::vector<std::vector<Cell>> rows;

  int Columns() const;
};

// The caption of each column: the captions over it, the upper first,
// joined by " / ".
std::vector<std::string> ColumnCaptions(const Table& table);

// A caption of several lines ("~" between them) as one line: the words
// joined by a blank, a line that ends in a hyphen joined to the next
// without either ("Подо-~ходный" gives "Подоходный").
std::string JoinedCaption(std::string_view caption);

// "1993-01" for month 0 of the game, "1994-02" for month 13.
std::string MonthLabel(int month);

// A title in code page 866 as a file name: Cyrillic letters spelled in
// Latin ones, lower case, words joined by "-" ("Прибыль банков" gives
// "pribyl-bankov").
std::string FileNameOf(std::string_view title);

// "prs1-ivanov": the start of the names of a player's files, his
// directory and his name as FileNameOf spells it ("prs1" for a name without
// letters or digits).
std::string PlayerFilePrefix(const PlayerRecord& player);

// Name, directory, saved-game flags, current month and year of each player.
Table RegistryTable(const std::vector<PlayerRecord>& players);

// Cycle n of a history is record n (from 1) of its file.
struct NumberedCycle {
  int number;
  CycleRecord record;
};

// The cycles of a player's history: one line per cycle and month played;
// one line per cycle with its months and the start and end of each
// indicator, as the history screen's table; one line per month with a
// column for each indicator and cycle, as its charts. prefix names the
// player's files ("prs1-").
Table HistoryTable(const std::string& prefix, const std::vector<NumberedCycle>& cycles);
Table HistorySummaryTable(const std::string& prefix, const std::vector<NumberedCycle>& cycles);
Table HistoryChartTable(const std::string& prefix, const std::vector<NumberedCycle>& cycles);

// Report k (0 to 11): one line per month the report pages show, one column
// per value, under the cells of Headers.Rep as the page draws them.
Table ReportTable(const std::string& prefix, int k, const LayoutHeader& header, ReportFile& report);

// The 25 series of the graph file, one line per month: one column per
// indicator, two under a paired one's caption, headed by its legends.
Table GraphTable(const std::string& prefix, const GraphFile& graph);

// Whole records of a file, each decoded by the program's reader and
// numbered from 1.
std::vector<NumberedCycle> HistoryCycles(const std::vector<std::uint8_t>& file);
