// A player's tables, cycle by cycle: the current cycle from Reports.prz and
// Graphs.prz, each kept finished cycle from its Reports-NN.prz and
// Graphs-NN.prz (NN its record's number in PlHis.prz), and the history.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/registry.h"
#include "datatool/export_tables.h"
#include "datatool/workbook.h"
#include "model/model_state_file.h"

struct CycleTables {
  int number = 1;  // its record in the history, from 1
  bool current = false;
  std::vector<Table> reports;  // none when its report file is missing
  std::optional<Table> graphs;
  std::optional<GraphFile> graphFile;  // what graphs was made from
};

struct PlayerTables {
  std::string name;                 // code page 866, as Pl.dat holds it
  std::string directory;            // "PRS1"
  std::string prefix;               // "prs1-ivanov": of its files, the directory and the name's slug
  std::vector<CycleTables> cycles;  // in the order of their numbers
  std::vector<NumberedCycle> history;
  bool historyRead = false;
  bool complete = true;  // every file of the current cycle and the history read
  std::optional<ModelState> model;  // of the current cycle: its setup and its news
};

// Reads the player's files; a file that cannot be read is named on err
// and its tables are left out.
PlayerTables ReadPlayerTables(const PlayerRecord& player, std::ostream& err);

// Every table, for CSV files: each cycle's reports and graphs, then the
// history by months and by cycles.
std::vector<Table> AllTables(const PlayerTables& player);

// The setup of cycle `number` when it is known: the current cycle's, from
// Model.dat; none for a kept one.
const CycleSetup* SetupOf(const PlayerTables& player, int number);

// "Сценарий и новости": a row per cycle with its setup (empty when not
// known), then a row per month of the current cycle that had news.
Table ScenarioTable(const PlayerTables& player);

// "Президент Иванов (PRS1), мир ivanov": whose tables they are, in code
// page 866; world is the world's name in UTF-8.
std::string PlayerCaption(const PlayerTables& player, const std::string& world);

// The sheets of the player's workbook: each cycle's reports and its graphs
// with their charts (a kept cycle's sheet names begin with its number),
// then the history's table and its charts.
std::vector<Sheet> PlayerSheets(const PlayerTables& player);
