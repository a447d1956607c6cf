/*
 * Turns the command line into one run of the tool and its exit code. RunDataTool takes the command
 * from the first argument, answers requests for help itself and hands the whole list to Export or
 * Check, which therefore start reading at index 1. Export gathers its options into an
 * ExportRequest and leaves the work to RunExport, while Check enters the world and prints what
 * CheckWorld found. Usage errors go to err and end with 2, so that 1 keeps its own meaning for
 * each command.
 */
#include "tools/data_tool/data_tool.h"

#include <charconv>

#include "platform/cp866.h"
#include "tools/data_tool/export.h"
#include "tools/data_tool/world_check.h"
#include "tools/data_tool/world_files.h"

namespace {
constexpr const char* kProgramHelp =
    "usage: macrogame-data COMMAND WORLD [OPTIONS]\n"
    "Reads the game's files in the world directory WORLD; never writes into it.\n"
    "\n"
    "commands:\n"
    "  export   write the reports, graphs, history and registry as CSV files or workbooks\n"
    "  check    list what in the world's files the program would stop on or show wrongly\n"
    "\n"
    "macrogame-data COMMAND --help describes a command.\n";

// The defaults and limits told here are set elsewhere: format csv and directory "." in
// ExportRequest, the accepted values in Export. A change to one needs the same change in the
// other.
constexpr const char* kExportHelp =
    "usage: macrogame-data export WORLD [--player N] [--out DIR] [--format csv|xlsx] [CSV OPTIONS]\n"
    "Writes the data of every player (or of one) into DIR, which is created when missing and\n"
    "must not lie inside WORLD (default: the current directory). Cycle NN is record NN of the\n"
    "player's PlHis.prz: the current cycle and every finished one whose files were kept\n"
    "(Reports-NN.prz, Graphs-NN.prz); one that has just ended, whose Reports.prz and\n"
    "Graphs.prz stay beside those copies until the next cycle starts, is written once.\n"
    "As CSV files (RFC 4180, the screens' captions on the first line, one line per month):\n"
    "  registry.csv                          every player of Pl.dat the program shows\n"
    "  prsN-cycle-NN-report-KK-TITLE.csv     reports 0 to 11 of the cycle\n"
    "  prsN-cycle-NN-graphs.csv              the 25 series of the cycle's graphs\n"
    "  prsN-history.csv                      one line per cycle and month of the history\n"
    "  prsN-history-summary.csv              one line per cycle, as the history screen's table\n"
    "As workbooks: prsN.xlsx, a sheet per report and cycle, the graphs with a line chart per\n"
    "indicator, the history with a chart per indicator of every cycle.\n"
    "  --player N           only the player whose directory is PRSN (default: every player with one)\n"
    "  --out DIR            the directory for the files\n"
    "  --format FORMAT      csv (default) or xlsx\n"
    "  --encoding ENCODING  the texts of CSV files in utf-8 (default) or cp866, the game's own\n"
    "  --excel              UTF-8 with a byte-order mark, which Excel needs to read it as UTF-8\n"
    "  --separator C        the field separator of CSV files: , (default), ; or tab\n"
    "  --decimal C          the decimal mark of CSV numbers: . (default) or ,\n"
    "Numbers are the shortest decimals that are the six-byte reals the files hold (0.9, not\n"
    "0.89999999999964). Each file is written under a temporary name and renamed when complete.\n"
    "exit code: 0 all written, 1 a player's file missing (its tables left out), 2 an error\n";

// Check gives these codes: 0 or 1 by whether the findings are empty, 2 from UsageError or when the
// world cannot be entered.
constexpr const char* kCheckHelp =
    "usage: macrogame-data check WORLD\n"
    "Reads every file the program reads and prints one line for each thing it would stop on\n"
    "or show wrongly: the file as the program names it (PRS1\\Graphs.prz), the record\n"
    "(counted from 1) and the field, then what is wrong. Beside damaged and missing files it\n"
    "finds policy instruments (phase elements 0 to 15) the editors would not accept or cannot\n"
    "show in their cells, a rating outside 0 to 1, values beyond 1E38 (the model's overflows),\n"
    "reports or graphs whose months are not those of the player's month index, a player whose\n"
    "phase file, history or model state is of another month than his record, and a commit's\n"
    "journal left pending or damaged (.macrogame-journal).\n"
    "exit code: 0 nothing found, 1 something found, 2 a usage error or an unreadable world\n";

// `command` brings its own trailing space, because "--help" is joined straight to it: "export "
// gives "see macrogame-data export --help", and "" gives the program's own help. The result is the
// exit code, so a caller can return the call itself.
int UsageError(std::ostream& err, const std::string& problem, const char* command) {
  err << "macrogame-data: " << problem << " (see macrogame-data " << command << "--help)\n";
  return 2;
}

// Looks at every argument, values of options included, so help is given wherever it is asked for
// on the line.
bool WantsHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

// "--name VALUE" or "--name=VALUE" at args[i]; advances i past the value.
bool OptionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, std::string& value) {
  const std::string& a = args[i];
  // The "=" belongs to the prefix compared, so a longer option that merely starts with `name` does
  // not match. For "--player=3" the name has 8 characters and the value starts at 9: "3".
  if (a.rfind(name + "=", 0) == 0) {
    value = a.substr(name.size() + 1);
    return true;
  }
  if (a != name) return false;
  // A name at the end of the line gives an empty value, just as "--out=" does; the branches in
  // Export reject it. The next argument is taken whatever it looks like, so a value may begin with
  // a dash.
  value = i + 1 < args.size() ? args[++i] : "";
  return true;
}

// Nothing is exported until the whole line has been accepted: each bad argument returns at once,
// and RunExport is called last. An option given twice keeps its later value.
int Export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ExportRequest request;
  bool haveWorld = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string value;
    if (OptionValue(args, i, "--player", value)) {
      int n = -1;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      // from_chars stops at the first character that is no digit, so "3x" reads as 3 and only the
      // test of `end` refuses it. An empty or overflowing value is caught by `ec`, and "-1", which
      // does parse, by the range.
      if (ec != std::errc() || end != value.data() + value.size() || n < 0 || n > 15)
        return UsageError(err, "--player wants a directory number 0 to 15, not \"" + value + "\"", "export ");
      request.player = n;
    } else if (OptionValue(args, i, "--out", value)) {
      if (value.empty()) return UsageError(err, "--out wants a directory", "export ");
      request.outDir = value;
    } else if (OptionValue(args, i, "--encoding", value)) {
      if (value == "utf-8" || value == "utf8") request.csv.encoding = TextEncoding::kUtf8;
      else if (value == "cp866") request.csv.encoding = TextEncoding::kCp866;
      else return UsageError(err, "--encoding is utf-8 or cp866, not \"" + value + "\"", "export ");
    } else if (OptionValue(args, i, "--format", value)) {
      if (value == "csv") request.format = ExportFormat::kCsv;
      else if (value == "xlsx") request.format = ExportFormat::kXlsx;
      else return UsageError(err, "--format is csv or xlsx, not \"" + value + "\"", "export ");
    } else if (OptionValue(args, i, "--separator", value)) {
      // A tab is awkward to type in a shell, so the word and the two characters \t stand for it.
      // This comes before the test below, after which value[0] is the whole separator.
      if (value == "\\t" || value == "tab") value = "\t";
      if (value != "," && value != ";" && value != "\t")
        return UsageError(err, "--separator is \",\", \";\" or tab, not \"" + value + "\"", "export ");
      request.csv.separator = value[0];
    } else if (OptionValue(args, i, "--decimal", value)) {
      if (value != "." && value != ",") return UsageError(err, "--decimal is \".\" or \",\", not \"" + value + "\"", "export ");
      request.csv.decimalMark = value[0];
    } else if (args[i] == "--excel") {
      // Sets the encoding along with the mark, so an earlier --encoding cp866 is replaced.
      request.csv.encoding = TextEncoding::kUtf8;
      request.csv.byteOrderMark = true;
    } else if (args[i].rfind("-", 0) == 0) {
      // Reached only after every known option has been tried. A world whose name starts with a
      // dash has to be given as "./-name".
      return UsageError(err, "unknown option " + args[i], "export ");
    } else if (haveWorld) {
      return UsageError(err, "one world at a time, not also " + args[i], "export ");
    } else {
      request.world = args[i];
      haveWorld = true;
    }
  }
  // The world may stand before, between or after the options, so its absence is known only here.
  if (!haveWorld) return UsageError(err, "export needs the world's directory", "export ");
  return RunExport(request, out, err);
}

int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Exactly the command and one path. The dash test has an option reported as a usage error
  // instead of being tried as a directory.
  if (args.size() != 2 || args[1].rfind("-", 0) == 0)
    return UsageError(err, args.size() < 2 ? "check needs the world's directory" : "check takes the world's directory alone", "check ");
  // CheckWorld is given no path, so the world has to be entered before it is called.
  if (!EnterWorld(args[1])) {
    err << "macrogame-data: no world at " << args[1] << ": not a directory that can be read\n";
    return 2;
  }
  const std::vector<std::string> findings = CheckWorld();
  // The findings are held in code page 866 and become UTF-8 only on the way out.
  for (const std::string& line : findings) out << Cp866ToUtf8(line) << "\n";
  return findings.empty() ? 0 : 1;
}
}  // namespace

int RunDataTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // With no arguments the command is empty, matches nothing below and ends in the last usage
  // error.
  const std::string command = args.empty() ? "" : args[0];
  if (command == "export" || command == "check") {
    // Asked before the command reads its arguments, so "export --help" works without a world and
    // help wins over a bad option.
    if (WantsHelp(args)) {
      out << (command == "export" ? kExportHelp : kCheckHelp);
      return 0;
    }
    return command == "export" ? Export(args, out, err) : Check(args, out, err);
  }
  if (command == "--help" || command == "-h" || command == "help") {
    out << kProgramHelp;
    return 0;
  }
  return UsageError(err, command.empty() ? "no command given" : "unknown command " + command, "");
}
