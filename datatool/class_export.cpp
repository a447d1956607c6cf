/*
 * Reads the players of several worlds one after another and writes them out together, as one
 * workbook or as CSV files. RunClass prepares the output directory, lets ReadWorld add each world
 * to one shared ClassRead, and passes that to WriteClassFiles after the last world. A world that
 * fails is reported and skipped, so the others still come out. World names stay UTF-8 in
 * ClassRead's list and are turned into code page 866 for the tables.
 */
#include "datatool/class_export.h"

#include <algorithm>

#include "datatool/class_tables.h"
#include "datatool/class_world.h"
#include "datatool/output_files.h"
#include "datatool/world_files.h"
#include "platform/cp866.h"

namespace {
// name, or name with " (2)", " (3)" ... that no name of taken has; added.
std::string UniqueWorldName(const std::string& name, std::vector<std::string>& taken) {
  std::string unique = name;
  // Counts up from 2 until the name is free: "w" from two places gives "w" and "w (2)", and a
  // later world really called "w (2)" becomes "w (2) (2)".
  for (int n = 2; std::find(taken.begin(), taken.end(), unique) != taken.end(); ++n) unique = name + " (" + std::to_string(n) + ")";
  taken.push_back(unique);
  return unique;
}

struct ClassRead {
  std::vector<ClassPlayer> players;
  std::vector<std::string> worlds;  // UTF-8, each once
  bool complete = true;
};

// The players of one world, added to read; false when the world could not
// be read at all.
bool ReadWorld(const std::string& path, const std::string& outDir, ClassRead& read, std::ostream& err) {
  // For a zip the unpacked copy lives only as long as this object and is removed when the function
  // returns, so whatever the sheets need has to be in read by then.
  const ClassWorld world(path, outDir);
  if (!world.problem().empty()) {
    err << "macrogame-data: " << path << ": " << world.problem() << "; its players are left out\n";
    return false;
  }
  // Has to come before ReadEnteredWorld, which is handed the path as the caller gave it and not
  // the unpacked directory.
  if (!EnterWorld(world.directory())) {
    err << "macrogame-data: no world at " << path << ": not a directory that can be read; its players are left out\n";
    return false;
  }
  WorldPlayers players;
  if (const std::string problem = ReadEnteredWorld(path, std::nullopt, players, err); !problem.empty()) {
    err << "macrogame-data: " << problem << "; its players are left out\n";
    return false;
  }
  // Named only after a successful read: a world left out takes no name and is not counted in the
  // title, and an empty list tells RunClass that no world was read.
  const std::string name = UniqueWorldName(world.name(), read.worlds);
  for (PlayerTables& tables : players.tables) read.players.push_back({Utf8ToCp866(name), std::move(tables)});
  read.complete = read.complete && players.complete;
  return true;
}

std::string StudentCaption(const ClassPlayer& player) {
  return player.tables.name + " (" + player.tables.directory + Utf8ToCp866("), мир ") + player.world;
}

// "ivanov-world-prs1-ivanov": the world's name and the player's as file
// names, each once.
std::string StudentFileName(const ClassPlayer& player, std::vector<std::string>& taken) {
  const std::string base = FileNameOf(player.world) + "-" + player.tables.prefix;
  std::string name = base;
  for (int n = 2; std::find(taken.begin(), taken.end(), name) != taken.end(); ++n) name = base + "-" + std::to_string(n);
  taken.push_back(name);
  return name;
}

// A student's sheet is named after him; after his world too (as much of
// its name as a sheet's name has room for) when another student has his
// name.
std::string StudentSheetName(const ClassPlayer& player, const std::vector<ClassPlayer>& players) {
  constexpr std::size_t kMostSheetName = 31;
  const std::string& name = player.tables.name;
  const auto named = std::count_if(players.begin(), players.end(), [&](const ClassPlayer& p) { return p.tables.name == name; });
  // A space, two brackets and one letter of the world need four characters, so a name of more than
  // 27 is returned alone. A name of 20 leaves 31 - 20 - 3 = 8 characters for the world. Sizes
  // count characters because code page 866 has one byte for each.
  if (named < 2 || name.size() + 4 > kMostSheetName) return name;
  return name + " (" + player.world.substr(0, kMostSheetName - name.size() - 3) + ")";
}

Workbook ClassWorkbook(const ClassRead& read) {
  const std::string title = Utf8ToCp866("Результаты класса: игроков ") + std::to_string(read.players.size()) +
                            Utf8ToCp866(", миров ") + std::to_string(read.worlds.size());
  Workbook book{title, "", {}};
  // Shared by the summary and the students' sheets, so that UniqueSheetName sees every name given
  // before; files does the same for the file names.
  std::vector<std::string> names;
  const Table summary = ClassTable(read.players);
  book.sheets.push_back({.name = UniqueSheetName(summary.title, names), .table = summary, .charts = SheetCharts::kRatings, .caption = title});
  std::vector<std::string> files;
  for (const ClassPlayer& player : read.players)
    book.sheets.push_back({.name = UniqueSheetName(StudentSheetName(player, read.players), names),
                           .table = StudentTable(StudentFileName(player, files), player),
                           .charts = SheetCharts::kNone,
                           .caption = StudentCaption(player)});
  return book;
}

bool WriteClassFiles(const ClassRequest& request, const ClassRead& read, std::ostream& out, std::ostream& err) {
  const Workbook book = ClassWorkbook(read);
  if (request.format == ExportFormat::kXlsx) return WriteWorkbookFile(request.outDir, "class.xlsx", book, out, err);
  return WriteCsvSheets(request.outDir, book.sheets, request.csv, out, err);
}
}  // namespace

int RunClass(const ClassRequest& request, std::ostream& out, std::ostream& err) {
  // Every world is checked against the output directory before the first is read, so a refusal
  // ends the run before a zip is unpacked there.
  for (const std::string& world : request.worlds)
    if (const std::string problem = PrepareOutputDirectory(request.outDir, world); !problem.empty()) {
      err << "macrogame-data: cannot write into " << request.outDir << ": " << problem << "\n";
      return 2;
    }
  ClassRead read;
  // ReadWorld stands left of && on purpose: the other way round, the first world left out would
  // stop the later ones from being read.
  for (const std::string& world : request.worlds) read.complete = ReadWorld(world, request.outDir, read, err) && read.complete;
  // Tests the worlds and not the players: a world that was read but has no players still leads to
  // a written file.
  if (read.worlds.empty()) {
    err << "macrogame-data: no world could be read\n";
    return 2;
  }
  if (!WriteClassFiles(request, read, out, err)) return 2;
  return read.complete ? 0 : 1;
}
