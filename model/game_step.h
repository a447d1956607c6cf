// The game's steps as the model takes them: a month's end, a resignation
// and a new cycle, each from the whole contents of a player's files to
// their whole new contents. Nothing here touches a file: the caller reads
// them, and writes what a step returns all or nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/registry.h"
#include "model/month_reasons.h"
#include "model/player_files.h"
#include "model/scenarios.h"
#include "model/shocks.h"

struct PlayerFiles {  // whole file contents; empty = missing
  Bytes phase;        // Faza.dat
  Bytes reports;      // Reports.prz
  Bytes graphs;       // Graphs.prz
  Bytes history;      // PlHis.prz
  Bytes state;        // Model.dat
  Bytes news;         // News.txt: the setup and the news of every cycle with news, UTF-8
};

struct KeptFile {  // "Reports-01.prz", ...: a cycle's files kept when it ends
  std::string name;
  Bytes bytes;
};

struct CycleOutcome {  // as the history screen counts them
  double rating = 0;   // percent, at the last month played
  double inflation = 0, unemployment = 0;  // percent a year, at the last month played
  double growth = 0;   // of real GNP from the first decided month to the last, percent a year
  int months = 0;
  EconomyScenario scenario = EconomyScenario::kStable;
};

// Why a month's end cannot be taken; then nothing is to be written.
enum class StepRefusal {
  kNone,
  kNoMonth,     // neither Model.dat nor Faza.dat gives a month in the model's ranges
  kCannotGoOn,  // the month computed from what they give is outside them
};

struct GameStep {
  StepRefusal refused = StepRefusal::kNone;
  PlayerFiles files;                  // new contents of every file, whole
  std::vector<KeptFile> kept;         // files of a cycle that ended, to keep
  std::uint8_t monthIndex = 0;        // for the player's Pl.dat record
  bool savedGame = false;             // dirCode bits 4-7 set (a game to continue) or cleared
  std::optional<CycleOutcome> ended;  // set when the cycle ended (48th month or resignation)
  std::vector<ShockNews> news;        // of the month stepped into
  std::optional<MonthReasons> reasons;  // why a month's end moved the month
};

// The month's end: the next month under the instruments as the policy
// editors left them (phase elements 0 to 15 of `edited`). The end of the
// 48th month ends the cycle instead. A cycle that has ended stays as it is.
// The month goes on from Model.dat with the shocks its cycle's setup draws
// (a month's news is added to News.txt), or from what Faza.dat and Graphs.prz
// keep of it, calm and unseeded, when Model.dat is unusable or the model
// cannot go on from it;
// when neither gives a month to go on from, the step is refused, its files
// those before it. A month's end never starts a cycle.
GameStep EndMonth(const PlayerFiles& before, const PhaseBlock& edited);

// What the month's end would compute under the instruments `edited` if the
// world brought no shock: the forecast of the policy editors. Nothing when
// there is no month to go on from or the cycle is over.
std::optional<EconomyMonth> ForecastMonth(const PlayerFiles& files, const PhaseBlock& edited);

// Resignation: the cycle ends with the months played.
GameStep Resign(const PlayerFiles& before);

// A fresh cycle from the scenario's starting economy, month 0 = January
// 1993 prepared; an unfinished current cycle is kept first. `before` may be
// all empty (a new player). A cycle with a seed or another scenario than
// the calm one heads its lines in News.txt; the calm one unseeded leaves
// the file as it was.
GameStep StartCycle(const PlayerFiles& before, const CycleSetup& setup = {});

// The player's registry record after a step: its month index and the
// saved-game bits; the name and the directory stay.
PlayerRecord PlayerAfterStep(PlayerRecord player, const GameStep& step);

// The outcome of a cycle record as the history screen shows it.
CycleOutcome OutcomeOf(const CycleRecord& cycle);
