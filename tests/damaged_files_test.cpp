// Every file the program reads, damaged in every way a copy between
// machines or a player's hands may damage it, in the demo world: each
// damage has its one outcome (a normal run to the goodbye screen, the
// fatal message box and exit code 22, or the run-time error line and its
// code), and the world is byte for byte what it was, with nothing created
// outside it.
#include <sys/stat.h>

#include <map>
#include <random>

#include "data/cycle_record.h"
#include "data/game_state.h"
#include "data/registry.h"
#include "graphs/graph_indicators.h"
#include "reports/header_records.h"
#include "reports/report_tables.h"
#include "shell/main_menu.h"
#include "shell/program.h"
#include "tests/headless_fixture.h"
#include "tests/special_files.h"
#include "tools/lib/key_script.h"
#include "tools/lib/scripted_run.h"
#include "ui/panels.h"
#include "world/world_writer.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

enum Damage {
  kMissing,
  kEmpty,
  kOneByte,
  kShortByOneByte,
  kShortByOneRecord,
  kOneRecordTooMany,
  kTwiceAsLong,
  kRandomBytes,
  kAllZero,
  kAllFF,
  kDirectory,
  kNamedPipe,
  kDanglingLink,
  kDamages
};

constexpr const char* kDamageNames[kDamages] = {
    "missing",        "empty",      "one byte", "short by one byte", "short by one record",
    "one record too many", "twice as long", "random bytes", "all 00h", "all FFh",
    "a directory",    "a named pipe", "a dangling link"};

// What a run must end with: 0 the goodbye screen, 22 the message box that
// the file cannot be found, any other code the run-time error of that code.
constexpr int N = 0, B = 22, E2 = dos_error::kFileNotFound, E5 = dos_error::kAccessDenied,
              E100 = dos_error::kReadPastEnd;

const char* Reason(int code) {
  switch (code) {
    case E2: return "file not found";
    case E5: return "access denied";
    default: return "read past the end of the file";
  }
}

// The key scripts that reach each reader and then end the game.
constexpr const char* kQuit = "Esc Enter";                       // the player list, then the quit question
constexpr const char* kGame = "Enter Enter Esc Enter";           // Иванов's game in PRS1, the main menu
constexpr const char* kHistory = "Enter Down Enter Esc Esc Esc Enter";  // and his history instead
constexpr const char* kReport = "Enter Enter Up Up Enter Enter Esc Esc Esc Enter";  // the first national account
constexpr const char* kGraph = "Enter Enter Left Enter F9 Enter Esc Esc Enter";      // the first indicator's chart

struct DataFile {
  const char* path;     // in the world, "/" between directories
  const char* dosName;  // as the program names it in a run-time error
  std::size_t record;   // the unit the file is read in
  const char* keys;
  int outcomes[kDamages];
};

// One plane row of each of the four planes: a row of the screen.
constexpr std::size_t kPictureRow = 4 * 80;
// The row of a sprite block. One sprite stands for the nine: they share
// their reader and differ in size only; item 7's is the one shown first.
const std::size_t kSpriteRow = static_cast<std::size_t>(4 * ((HotSpots[6].x2 - HotSpots[6].x1 + 8) / 8));

//                                                                missing     one   -1 byte -1 record  twice   00h        dir  pipe dangling
//                                                                     empty                  +1 record   random    FFh
const DataFile kFiles[] = {
    {"TITLESCR", "TITLESCR", kPictureRow, kQuit,                  {N, E100, E100, E100, E100, N, N, N, N, N, E5, E5, N}},
    {"MainPic", "MainPic", kPictureRow, kGame,                    {E2, E100, E100, E100, E100, N, N, N, N, N, E5, E5, E2}},
    {"MainPic7", "MainPic7", kSpriteRow, kGame,                   {B, E100, E100, E100, E100, N, N, N, N, N, B, B, B}},
    {"Pl.dat", "Pl.dat", kPlayerRecordSize, kQuit,                {N, N, N, N, N, N, N, N, N, N, E5, E5, E5}},
    {"PRS1/Faza.dat", "PRS1\\Faza.dat", 6, kGame,                 {B, E100, E100, E100, E100, N, N, N, N, N, B, B, B}},
    {"PRS1/PlHis.prz", "PRS1\\PlHis.prz", kCycleRecordSize, kGame, {B, E100, E100, E100, N, N, N, N, N, N, B, B, B}},
    {"PRS1/PlHis.prz", "PRS1\\PlHis.prz", kCycleRecordSize, kHistory, {B, N, N, N, N, N, N, N, N, N, B, B, B}},
    {"PRS1/Reports.prz", "PRS1\\Reports.prz", 6 * kMonthValues, kReport, {B, N, N, N, N, N, N, N, N, N, B, B, B}},
    {"Headers.Rep", "Headers.Rep", kHeaderRecordSize, kReport,    {B, N, N, N, N, N, N, N, N, N, B, B, B}},
    {"PRS1/Graphs.prz", "PRS1\\Graphs.prz", kGraphRecordSize, kGraph, {B, N, N, N, N, N, N, N, N, N, B, B, B}},
};

// Everything in a directory, links and special files as what they are.
using Tree = std::map<std::string, Bytes>;

Tree TreeOf(const std::filesystem::path& dir) {
  Tree tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string name = std::filesystem::relative(entry.path(), dir).string();
    const auto status = entry.symlink_status();
    if (std::filesystem::is_symlink(status)) {
      const std::string target = std::filesystem::read_symlink(entry.path()).string();
      tree[name] = Bytes(target.begin(), target.end());
      tree[name].insert(tree[name].begin(), '@');
    } else if (std::filesystem::is_regular_file(status)) {
      std::ifstream in(entry.path(), std::ios::binary);
      tree[name] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    } else {
      tree[name + "/" + std::to_string(static_cast<int>(status.type()))] = {};
    }
  }
  return tree;
}

Bytes Damaged(const Bytes& good, std::size_t record, Damage damage) {
  switch (damage) {
    case kEmpty: return {};
    case kOneByte: return {good.front()};
    case kShortByOneByte: return {good.begin(), good.end() - 1};
    case kShortByOneRecord: return {good.begin(), good.end() - static_cast<std::ptrdiff_t>(std::min(record, good.size()))};
    case kOneRecordTooMany: {
      Bytes more = good;
      more.insert(more.end(), good.end() - static_cast<std::ptrdiff_t>(std::min(record, good.size())), good.end());
      return more;
    }
    case kTwiceAsLong: {
      Bytes twice = good;
      twice.insert(twice.end(), good.begin(), good.end());
      return twice;
    }
    case kRandomBytes: {
      std::minstd_rand random(static_cast<std::uint32_t>(good.size()));
      Bytes bytes(good.size());
      for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random() >> 7);
      return bytes;
    }
    case kAllZero: return Bytes(good.size(), 0x00);
    default: return Bytes(good.size(), 0xFF);
  }
}

void PrintTo(const DataFile& file, std::ostream* os) { *os << file.path << " with the keys " << file.keys; }

std::string FileNameOf(const DataFile& file) {
  return std::filesystem::path(file.path).filename().string();
}
}  // namespace

class DamagedFilesTest : public HeadlessTest, public ::testing::WithParamInterface<DataFile> {
 protected:
  static void SetUpTestSuite() {
    demo = std::filesystem::temp_directory_path() / ("macrogame-damaged-demo-" + std::to_string(::getpid()));
    WriteWorld(demo);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(demo); }

  // The demo world in the test's directory with the file damaged.
  void Prepare(const DataFile& file, Damage damage, const std::filesystem::path& outside) {
    std::filesystem::remove_all(dir);
    std::filesystem::copy(demo, dir, std::filesystem::copy_options::recursive);
    const std::filesystem::path at = dir / file.path;
    std::ifstream in(at, std::ios::binary);
    const Bytes good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    std::filesystem::remove(at);
    switch (damage) {
      case kMissing: break;
      case kDirectory: MakeSpecial(at, Special::kDirectory, {}); break;
      case kNamedPipe: MakeSpecial(at, Special::kNamedPipe, {}); break;
      case kDanglingLink: MakeSpecial(at, Special::kDanglingLink, outside / FileNameOf(file)); break;
      default: {
        const Bytes bytes = Damaged(good, file.record, damage);
        std::ofstream out(at, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      }
    }
  }

  static inline std::filesystem::path demo;
};

TEST_P(DamagedFilesTest, EachDamageHasItsOutcomeAndTheWorldStaysAsItWas) {
  const DataFile& file = GetParam();
  const OutsideDirectory outside(dir);
  const KeyScript script = ParseKeyScript(file.keys);
  // The registry and the history stay open in their records until the next
  // run opens them again; every other file is closed however a run ends.
  const int descriptors = OpenDescriptors() + 2;
  for (int d = 0; d < kDamages; ++d) {
    const auto damage = static_cast<Damage>(d);
    SCOPED_TRACE(std::string(file.path) + ", " + kDamageNames[d] + ", keys " + file.keys);
    Prepare(file, damage, outside.path);
    Tree expected = TreeOf(dir);
    // A missing registry is the one file the program makes, empty.
    if (damage == kMissing && std::string_view(file.path) == "Pl.dat") expected["Pl.dat"] = {};
    gameState = {};
    const ScriptedRun run = RunScripted(script, RunProgram);
    const int outcome = file.outcomes[d];
    EXPECT_EQ(run.exitCode, outcome) << run.errors << run.failure;
    EXPECT_FALSE(run.scriptRanOut);
    EXPECT_EQ(run.failure, "");
    if (outcome == N) {
      EXPECT_EQ(run.keysTyped, script.keys.size());
      EXPECT_EQ(run.output.rfind("До свидания!\n", 0), 0u) << run.output;
      EXPECT_EQ(run.errors, "");
    } else if (outcome == B) {
      EXPECT_EQ(gameState.messageText.view(), FileNotFoundText(FileNameOf(file)));
      EXPECT_EQ(run.errors, "");
    } else {
      EXPECT_EQ(run.errors, "Runtime error " + std::to_string(outcome) + ": " + file.dosName + ": " + Reason(outcome) + "\n");
    }
    EXPECT_TRUE(TreeOf(dir) == expected);
    EXPECT_TRUE(outside.Empty());
    EXPECT_LE(OpenDescriptors(), descriptors);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamagedFilesTest, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<DataFile>& info) {
                           std::string name = std::string(info.param.path) + "_" + std::to_string(info.index);
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// Кузнецов has no directory: choosing him makes PRS4, the first free
// number, unless something of that name is in the way, whatever it is.
TEST_F(DamagedFilesTest, ANewPlayersDirectoryNeverTakesThePlaceOfAnEntry) {
  const OutsideDirectory outside(dir);
  const KeyScript script = ParseKeyScript("Down Down Enter Enter Enter");
  for (const Special kind : {Special::kDirectory, Special::kNamedPipe, Special::kDanglingLink}) {
    SCOPED_TRACE(SpecialName(kind));
    std::filesystem::remove_all(dir);
    std::filesystem::copy(demo, dir, std::filesystem::copy_options::recursive);
    MakeSpecial(dir / "prs4", kind, outside.path / "PRS4");
    const Tree expected = TreeOf(dir);
    gameState = {};
    const ScriptedRun run = RunScripted(script, RunProgram);
    EXPECT_EQ(run.exitCode, 22);
    EXPECT_EQ(gameState.messageText.view(), "Удалите каталог PRS4"_cp.view());
    EXPECT_TRUE(TreeOf(dir) == expected);
    EXPECT_TRUE(outside.Empty());
  }
  std::filesystem::remove_all(dir / "prs4");
  std::filesystem::create_directory_symlink(outside.path, dir / "PRS4");
  EXPECT_EQ(RunScripted(script, RunProgram).exitCode, 22);
  EXPECT_TRUE(outside.Empty());
}
