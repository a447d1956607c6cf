// The data tool on a hostile world: "macrogame-data export" with any of its
// options, then "check". Whatever the world holds, the export writes into
// its output directory exactly the files it names, whole (a CSV file that
// reads back as RFC 4180: a title of one field, the captions, a line per row
// it counts, each of the captions' number of fields; a workbook that is a
// whole zip file), and nothing anywhere else; it leaves a player's tables
// out only where check finds something wrong, and fails only without a
// readable registry or the player asked for.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "datatool/data_tool.h"
#include "fuzz/lib/csv_records.h"
#include "fuzz/lib/damaged_world.h"
#include "fuzz/lib/fuzz_input.h"
#include "platform/heap.h"

namespace fs = std::filesystem;

namespace {
// The demo world, its first two players with a kept finished cycle.
const WorldFiles& ExportWorld() {
  static const WorldFiles world = [] {
    WorldFiles files = DemoWorld();
    for (const char* dir : {"PRS1/", "PRS2/"})
      for (const char* stem : {"Reports", "Graphs"})
        files.emplace(std::string(dir) + stem + "-01.prz", files.at(std::string(dir) + stem + ".prz"));
    return files;
  }();
  return world;
}

// Beside the sandbox of the world, so that nothing the export writes counts
// as written outside the world; made by the export itself.
const fs::path& OutputDir() {
  static const fs::path dir = ProcessTemporaryDir("macrogame-fuzz-export-");
  return dir;
}

// The option byte: bit 0 workbooks, bits 1-2 the separator, bit 3 the
// decimal comma, bit 4 code page 866, bit 5 Excel's byte-order mark; the
// player byte: below 16 that directory's player alone.
struct Options {
  std::vector<std::string> args;
  bool workbooks;
  char separator;
  bool byteOrderMark;
};

Options ExportOptions(std::uint8_t bits, std::uint8_t player) {
  constexpr char kSeparators[] = {',', ';', '\t', ','};
  Options o{{"export", WorldPath(), "--out", OutputDir().string()}, (bits & 1) != 0, kSeparators[(bits >> 1) & 3], false};
  if (o.workbooks) o.args.insert(o.args.end(), {"--format", "xlsx"});
  o.args.insert(o.args.end(), {"--separator", o.separator == '\t' ? "tab" : std::string(1, o.separator)});
  if (bits & 8) o.args.insert(o.args.end(), {"--decimal", ","});
  if (bits & 16) o.args.insert(o.args.end(), {"--encoding", "cp866"});
  if (bits & 32) {
    o.args.emplace_back("--excel");
    o.byteOrderMark = true;
  }
  if (player < 16) o.args.insert(o.args.end(), {"--player", std::to_string(player)});
  return o;
}

std::string HostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files the export says it wrote, "wrote DIR/NAME (N lines)", with N.
std::map<std::string, std::size_t> NamedFiles(const std::string& out) {
  std::map<std::string, std::size_t> files;
  std::istringstream lines(out);
  const std::string prefix = "wrote " + OutputDir().string() + "/";
  for (std::string line; std::getline(lines, line);) {
    Require(line.starts_with(prefix) && line.ends_with(" lines)"), "a line of the export's output: " + line);
    const std::size_t open = line.rfind(" (");
    files[line.substr(prefix.size(), open - prefix.size())] = std::stoul(line.substr(open + 2));
  }
  return files;
}

void RequireCsv(const std::string& name, std::string text, std::size_t lines, const Options& o) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  Require(text.starts_with(kByteOrderMark) == o.byteOrderMark, name + ": the byte-order mark");
  if (o.byteOrderMark) text.erase(0, kByteOrderMark.size());
  const CsvRead read = ReadCsvRecords(text, o.separator);
  Require(read.fault.empty(), name + ": " + read.fault);
  Require(read.records.size() == lines + 2, name + ": not the title, the captions and a line per row");
  Require(read.records[0].size() == 1, name + ": a title of more than one field");
  for (const auto& record : read.records)
    Require(&record == &read.records[0] || record.size() == read.records[1].size(),
            name + ": a line of another number of fields than the captions");
}

// A zip file's first local header and its end record.
void RequireWorkbook(const std::string& name, const std::string& bytes) {
  Require(bytes.starts_with("PK\x03\x04") && bytes.find("PK\x05\x06", bytes.size() < 64 ? 0 : bytes.size() - 64) != std::string::npos,
          name + ": not a whole zip file");
}

void RequireOutput(const std::string& out, const Options& o) {
  const std::map<std::string, std::size_t> named = NamedFiles(out);
  std::set<std::string> there;
  if (fs::exists(OutputDir()))
    for (const auto& e : fs::directory_iterator(OutputDir())) there.insert(e.path().filename().string());
  Require(std::equal(there.begin(), there.end(), named.begin(), named.end(),
                     [](const std::string& file, const auto& entry) { return file == entry.first; }),
          "the output directory does not hold exactly the files named");
  for (const auto& [name, lines] : named) {
    const std::string bytes = HostFile(OutputDir() / name);
    if (o.workbooks) RequireWorkbook(name, bytes);
    else RequireCsv(name, bytes, lines, o);
  }
}
}  // namespace

// The input: the option byte, the player byte, then the damaged files of
// the demo world with kept cycles (see DamagedWorld).
void FuzzExport(FuzzBytes input) {
  FuzzInput in(input);
  const std::uint8_t bits = in.Byte();
  const Options options = ExportOptions(bits, in.Byte());
  const WorldFiles world = DamagedWorld(ExportWorld(), in.Rest());
  fs::remove_all(OutputDir());
  std::ostringstream out, err, checkOut, checkErr;
  int exported = -1, checked = -1;
  RunInWorld(world, {}, kDefaultHeapSize, [&] {
    exported = RunDataTool(options.args, out, err);
    checked = RunDataTool({"check", WorldPath()}, checkOut, checkErr);
  });
  Require(checked == 0 || checked == 1, "check ended with " + std::to_string(checked) + ": " + checkErr.str());
  const auto registry = world.find("Pl.dat");
  const bool registryThere = registry != world.end() && registry->second.kind == WorldEntryKind::File;
  const bool noSuchPlayer = err.str().starts_with("macrogame-data: no player of Pl.dat has the directory");
  Require(exported == 0 || exported == 1 || (exported == 2 && (!registryThere || noSuchPlayer)),
          "the export ended with " + std::to_string(exported) + ": " + err.str());
  Require(exported != 1 || checked == 1, "the export left tables out of a world check finds sound: " + err.str());
  RequireOutput(out.str(), options);
  fs::remove_all(OutputDir());
}
