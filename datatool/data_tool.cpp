/*
 * Turns the words of the command line into a request, hands it to the code that does the work and
 * returns that code's result as the exit code. RunDataTool picks the command by its first word,
 * answers a request for help itself and otherwise calls the command's function. Export and Class
 * share one parser for the output options and gather everything before they start, so a usage
 * error stops them before a world is opened. Check takes a single path and prints what it finds.
 * Results go to out, complaints to err.
 */
#include "datatool/data_tool.h"

#include <array>
#include <charconv>

#include "datatool/class_export.h"
#include "datatool/export.h"
#include "datatool/world_check.h"
#include "datatool/world_files.h"
#include "platform/cp866.h"

namespace {
// Printed when --help, -h or help stands in the command's place. The commands are named here and
// again in RunDataTool's table, so one added there needs a line here too.
constexpr const char* kProgramHelp =
    "usage: macrogame-data COMMAND WORLD... [OPTIONS]\n"
    "Reads the game's files in the world directory WORLD; never writes into it.\n"
    "\n"
    "commands:\n"
    "  export   write the reports, graphs, history and registry as CSV files or workbooks\n"
    "  class    write the results of many students' worlds (or the page's zips) in one workbook\n"
    "  check    list what in the world's files the program would stop on or show wrongly\n"
    "\n"
    "macrogame-data COMMAND --help describes a command.\n";

// The values allowed for the options are checked in OutputOption and Export, and the exit codes
// come from RunExport and UsageError; a change in those has to be carried into this text by hand.
constexpr const char* kExportHelp =
    "usage: macrogame-data export WORLD [--player N] [--out DIR] [--format csv|xlsx] [CSV OPTIONS]\n"
    "Writes the data of every player (or of one) into DIR, which is created when missing and\n"
    "must not lie inside WORLD (default: the current directory). Cycle NN is record NN of the\n"
    "player's PlHis.prz: the current cycle and every finished one whose files were kept\n"
    "(Reports-NN.prz, Graphs-NN.prz); one that has just ended, whose Reports.prz and\n"
    "Graphs.prz stay beside those copies until the next cycle starts, is written once.\n"
    "As CSV files (RFC 4180, the screens' captions on the first line, one line per month):\n"
    "  registry.csv                          every player of Pl.dat the program shows\n"
    "  prsN-NAME-cycle-NN-report-KK-TITLE.csv  reports 0 to 11 of the cycle\n"
    "  prsN-NAME-cycle-NN-graphs.csv         the 25 series of the cycle's graphs\n"
    "  prsN-NAME-history.csv                 one line per cycle and month of the history\n"
    "  prsN-NAME-history-summary.csv         one line per cycle, as the history screen's table\n"
    "  prsN-NAME-scenario.csv                each cycle's scenario, level and seed (known for\n"
    "                                        the current one, from Model.dat; empty for a kept\n"
    "                                        one), then the current cycle's news month by month\n"
    "NAME is the player's name in Latin letters (\"Иванов\" gives ivanov).\n"
    "As workbooks: registry.xlsx, and prsN-NAME.xlsx with a sheet per report and cycle, the\n"
    "graphs with a line chart per indicator, the history with a chart per indicator of every\n"
    "cycle, and \"Сценарий и новости\"; the first row of every sheet and the workbook's properties name the player and\n"
    "the world. The head's rows are as tall as their captions wrapped; every sheet prints on\n"
    "A4 landscape at the scale that fits its width, each chart whole on a page.\n"
    "  --player N           only the player whose directory is PRSN (default: every player with one)\n"
    "  --out DIR            the directory for the files\n"
    "  --format FORMAT      csv (default) or xlsx\n"
    "  --encoding ENCODING  the texts of CSV files in utf-8 (default) or cp866, the game's own\n"
    "  --excel              UTF-8 with a byte-order mark, which Excel needs to read it as UTF-8\n"
    "  --separator C        the field separator of CSV files: , (default), ; or tab\n"
    "  --decimal C          the decimal mark of CSV numbers: . (default) or ,\n"
    "Numbers are the shortest decimals that are the six-byte reals the files hold (0.9, not\n"
    "0.89999999999964); the decisions, which the screen shows in percent, are the shortest\n"
    "that give the instrument's six-byte real back once divided by 100 (30, not\n"
    "30.00000000003). Each file is written under a temporary name and renamed when complete.\n"
    "exit code: 0 all written, 1 a player's file missing (its tables left out), 2 an error\n";

// The CSV options are described by pointing to export's help because both commands read them with
// OutputOption. --player is not among them: class refuses it as an unknown option.
constexpr const char* kClassHelp =
    "usage: macrogame-data class WORLD... [--out DIR] [--format xlsx|csv] [CSV OPTIONS]\n"
    "Reads the worlds of a class: each WORLD a world's directory or a zip file of one, as the\n"
    "page saves it (\"Сохранить мир\"; a zip of the world's folder is read as well). A zip is\n"
    "unpacked only into a private directory inside DIR, which is removed again; a zip that is\n"
    "damaged, larger than 64 MiB or holds more, is left out with a line that says why.\n"
    "Writes into DIR (created when missing, never inside a world; default: the current one):\n"
    "  class.xlsx   the sheet \"Класс\": a row per player and cycle with his world, the\n"
    "               scenario, level and seed (of the current cycle; empty for a kept one,\n"
    "               whose setup is kept nowhere), the months played, the final\n"
    "               and the mean rating, and at the last month the yearly inflation, the\n"
    "               unemployment, the real growth a year over the cycle, the deficit of the\n"
    "               last twelve months and the debt in percent of their GNP; a bar chart\n"
    "               of the ratings; then a sheet per player (named after him, and after his\n"
    "               world when another player has his name) with his decisions and results\n"
    "               month by month and the current cycle's news, its first row naming him\n"
    "               and his world\n"
    "With --format csv the same tables as class.csv and WORLD-prsN-NAME.csv, one per player.\n"
    "A world is named after its directory or its zip file (without .zip); two worlds of one\n"
    "name are told apart as NAME (2), NAME (3)... in the order given. The CSV options are\n"
    "those of export.\n"
    "exit code: 0 all written, 1 a world or a player's file left out, 2 nothing written\n";

constexpr const char* kCheckHelp =
    "usage: macrogame-data check WORLD\n"
    "Reads every file the program reads and prints one line for each thing it would stop on\n"
    "or show wrongly: the file as the program names it (PRS1\\Graphs.prz), the record\n"
    "(counted from 1) and the field, then what is wrong. Beside damaged and missing files it\n"
    "finds policy instruments (phase elements 0 to 15) the editors would not accept or cannot\n"
    "show in their cells, a rating outside 0 to 1, values beyond 1E38 (the model's overflows),\n"
    "reports or graphs whose months are not those of the player's month index, a player whose\n"
    "phase file, history or model state is of another month than his record, a commit's\n"
    "journal left pending or damaged (.macrogame-journal), and a player's News.txt (which\n"
    "play mode writes) that is not UTF-8, has a line that is neither a cycle's heading nor\n"
    "a month's news, is cut short or is longer than the 1 MiB play mode reads.\n"
    "exit code: 0 nothing found, 1 something found, 2 a usage error or an unreadable world\n";

// command carries its own trailing space: "export " gives "see macrogame-data export --help", and
// an empty one gives "see macrogame-data --help" without a double space. The result is the exit
// code, so a caller can return the call itself.
int UsageError(std::ostream& err, const std::string& problem, const char* command) {
  err << "macrogame-data: " << problem << " (see macrogame-data " << command << "--help)\n";
  return 2;
}

// Looks at each word, wherever it stands, even where an option's value is expected: "export W
// --out --help" prints the help and exports nothing.
bool WantsHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

// "--name VALUE" or "--name=VALUE" at args[i]; advances i past the value.
bool OptionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, std::string& value) {
  const std::string& a = args[i];
  // The "=" is part of what is compared, so a longer option that merely begins with the same
  // letters does not match. What follows the first "=" is taken whole: "--out=a=b" gives the
  // directory "a=b".
  if (a.rfind(name + "=", 0) == 0) {
    value = a.substr(name.size() + 1);
    return true;
  }
  if (a != name) return false;
  // An option that is the last word gets an empty value instead of a read past the end; the
  // callers' own checks then refuse the empty text. The next word is taken even when it begins
  // with "-", so "--out --excel" names a directory "--excel".
  value = i + 1 < args.size() ? args[++i] : "";
  return true;
}

// The options that export and class share: where and how the files are
// written. Whether args[i] was one (i then past its value); a usage error's
// text in problem.
struct OutputOptions {
  std::string outDir = ".";
  // Has no default of its own, unlike the other two; Export and Class fill it from their request's
  // default.
  ExportFormat format;
  CsvFormat csv;
};
// True means that the word belonged to this function, not that its value was good: a bad value
// also returns true, with problem filled in. The caller therefore has to look at problem before it
// goes on. False leaves i and options as they were, so the caller can try the same word as
// something else.
bool OutputOption(const std::vector<std::string>& args, std::size_t& i, OutputOptions& options, std::string& problem) {
  std::string value;
  if (OptionValue(args, i, "--out", value)) {
    // The empty value is still stored on the next line, which does no harm because the caller
    // stops on the problem.
    if (value.empty()) problem = "--out wants a directory";
    options.outDir = value;
  } else if (OptionValue(args, i, "--encoding", value)) {
    if (value == "utf-8" || value == "utf8") options.csv.encoding = TextEncoding::kUtf8;
    else if (value == "cp866") options.csv.encoding = TextEncoding::kCp866;
    else problem = "--encoding is utf-8 or cp866, not \"" + value + "\"";
  } else if (OptionValue(args, i, "--format", value)) {
    if (value == "csv") options.format = ExportFormat::kCsv;
    else if (value == "xlsx") options.format = ExportFormat::kXlsx;
    else problem = "--format is csv or xlsx, not \"" + value + "\"";
  } else if (OptionValue(args, i, "--separator", value)) {
    // A real tab is hard to type in a shell, so the word tab and the two characters \t stand for
    // it. They are replaced before the check, which compares with single characters.
    if (value == "\\t" || value == "tab") value = "\t";
    if (value != "," && value != ";" && value != "\t") problem = "--separator is \",\", \";\" or tab, not \"" + value + "\"";
    else options.csv.separator = value[0];
  } else if (OptionValue(args, i, "--decimal", value)) {
    // The comma is accepted even while the separator is a comma too: CsvText then quotes each
    // number that has a fraction, so 0.5 becomes "0,5" in quotes and stays one field.
    if (value != "." && value != ",") problem = "--decimal is \".\" or \",\", not \"" + value + "\"";
    else options.csv.decimalMark = value[0];
  } else if (args[i] == "--excel") {
    // Options take effect in the order given. "--encoding cp866 --excel" ends in UTF-8 with the
    // mark; "--excel --encoding cp866" ends in code page 866, and CsvText then leaves the mark out
    // although the flag is still set.
    options.csv.encoding = TextEncoding::kUtf8;
    options.csv.byteOrderMark = true;
  } else {
    return false;
  }
  return true;
}

int Export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ExportRequest request;
  // Starts from the request's own defaults, so an option not given keeps them when the values are
  // copied back after the loop.
  OutputOptions options{request.outDir, request.format, request.csv};
  bool haveWorld = false;
  // args[0] is the command's name, so the parsing begins at 1. OutputOption and OptionValue move i
  // themselves when the value is a word of its own.
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string value, problem;
    // The order of the tests matters: the known options come first, then whatever else begins with
    // "-" is refused, and the rest is taken as the world. A world whose name begins with "-" can
    // be given as "./-name".
    if (OutputOption(args, i, options, problem)) {
      if (!problem.empty()) return UsageError(err, problem, "export ");
    } else if (OptionValue(args, i, "--player", value)) {
      // The whole value must be a number: "3x" leaves end short of the text's end, an empty value
      // sets ec, and "16" is out of range. The range is that of ChosenPlayers, which takes
      // directory codes modulo 16.
      int n = -1;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (ec != std::errc() || end != value.data() + value.size() || n < 0 || n > 15)
        return UsageError(err, "--player wants a directory number 0 to 15, not \"" + value + "\"", "export ");
      request.player = n;
    } else if (args[i].rfind("-", 0) == 0) {
      return UsageError(err, "unknown option " + args[i], "export ");
    } else if (haveWorld) {
      return UsageError(err, "one world at a time, not also " + args[i], "export ");
    } else {
      // haveWorld is kept apart from the text so that an empty argument also counts as a world
      // given; it then fails in RunExport as a world that cannot be entered, or is refused here
      // when a second one follows.
      request.world = args[i];
      haveWorld = true;
    }
  }
  if (!haveWorld) return UsageError(err, "export needs the world's directory", "export ");
  request.outDir = options.outDir;
  request.format = options.format;
  request.csv = options.csv;
  return RunExport(request, out, err);
}

int Class(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ClassRequest request;
  OutputOptions options{request.outDir, request.format, request.csv};
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string problem;
    if (OutputOption(args, i, options, problem)) {
      if (!problem.empty()) return UsageError(err, problem, "class ");
    } else if (args[i].rfind("-", 0) == 0) {
      return UsageError(err, "unknown option " + args[i], "class ");
    } else {
      // Worlds and options may be mixed; the worlds keep the order in which they were given, on
      // which the numbering of equal names, NAME (2) and so on, depends.
      request.worlds.push_back(args[i]);
    }
  }
  if (request.worlds.empty()) return UsageError(err, "class needs the worlds: directories or zip files", "class ");
  request.outDir = options.outDir;
  request.format = options.format;
  request.csv = options.csv;
  return RunClass(request, out, err);
}

int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // A request for help does not get this far, since RunDataTool answers it first; another word
  // beginning with "-" is refused here, as check has no options.
  if (args.size() != 2 || args[1].rfind("-", 0) == 0)
    return UsageError(err, args.size() < 2 ? "check needs the world's directory" : "check takes the world's directory alone", "check ");
  // CheckWorld takes no path and works on the world entered here, so this call has to succeed
  // first.
  if (!EnterWorld(args[1])) {
    err << "macrogame-data: no world at " << args[1] << ": not a directory that can be read\n";
    return 2;
  }
  const std::vector<std::string> findings = CheckWorld();
  // The findings are held in code page 866, as the game's names are, and are turned into UTF-8 for
  // printing.
  for (const std::string& line : findings) out << Cp866ToUtf8(line) << "\n";
  return findings.empty() ? 0 : 1;
}
}  // namespace

int RunDataTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string command = args.empty() ? "" : args[0];
  struct Command {
    const char* name;
    const char* help;
    int (*run)(const std::vector<std::string>&, std::ostream&, std::ostream&);
  };
  // The array's size is written out and has to grow with a new entry. Each function gets args
  // whole, the command's name included.
  constexpr std::array<Command, 3> kCommands = {{{.name = "export", .help = kExportHelp, .run = Export},
                                                 {.name = "class", .help = kClassHelp, .run = Class},
                                                 {.name = "check", .help = kCheckHelp, .run = Check}}};
  for (const Command& c : kCommands) {
    if (command != c.name) continue;
    // Tested before the command runs, so that help is given even where the other arguments are
    // missing or wrong. It goes to out with code 0, unlike a usage error.
    if (WantsHelp(args)) {
      out << c.help;
      return 0;
    }
    return c.run(args, out, err);
  }
  if (command == "--help" || command == "-h" || command == "help") {
    out << kProgramHelp;
    return 0;
  }
  // Reached when no name in the table matched. An empty command string covers both no arguments
  // and an empty first one.
  return UsageError(err, command.empty() ? "no command given" : "unknown command " + command, "");
}
